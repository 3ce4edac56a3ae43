#include "support/backend_fixture.h"

#include "core/constants/app_constants.h"
#include "support/test_support.h"
#include "deployment_settings.h"

#include <cmath>

namespace testsupport {

LocalBackend::Options backendOptions()
{
    LocalBackend::Options options;
    options.certFile = deployment::serverCertFile;
    options.keyFile = deployment::serverKeyFile;
    options.aesKey = QByteArray(deployment::xKeyAesKey);
    options.iv = QByteArray::fromHex(deployment::xKeyIvHex);
    options.port = 0;
    options.sampleData = true;
    options.passwordHashIterations = 1000;
    // The tests check the very bytes the client sends, its passwords and tokens included.
    options.logSecrets = true;
    // How long the server lets a client take over a step it has begun (its handshake, the rest
    // of a request), and wait between two requests on a connection, stretches with the tests'
    // time factor: under the sanitizers, on a busy machine, a handshake alone can take seconds.
    options.clientTimeoutSeconds = int(std::ceil(options.clientTimeoutSeconds * timeFactor()));
    options.keepAliveIdleSeconds = int(std::ceil(options.keepAliveIdleSeconds * timeFactor()));
    return options;
}

}  // namespace testsupport

void BackendTest::SetUpTestSuite()
{
    backend_ = std::make_unique<LocalBackend>(testsupport::backendOptions());
    backend_->start();
}

void BackendTest::TearDownTestSuite()
{
    backend_.reset();
}

void BackendTest::SetUp()
{
    backend_->reset();
    testsupport::resetAppConstants(backend_->baseUrl());
}

void BackendTest::TearDown()
{
    backend_->clearFaults();
    appConstants().resetToDefaults();
}
