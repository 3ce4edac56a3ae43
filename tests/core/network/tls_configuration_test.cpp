// The TLS settings of the back-end requests, read on a worker: the first request of the run waits
// for them before it is sent, and is then trusted by the local back-end, whose certificate only
// the deployment's extra CA file vouches for. A program of its own, so that nothing of another
// test has read the settings before.
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/network/api_client.h"
#include "core/network/api_path.h"
#include "core/network/tls_configuration.h"
#include "core/services/encryption_service.h"
#include "support/backend_fixture.h"
#include "support/test_support.h"

#include "deployment_settings.h"

#include <QFuture>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QThreadPool>

#include <gtest/gtest.h>

using testsupport::runTask;

namespace {

class TlsConfigurationTest : public BackendTest
{};

TEST_F(TlsConfigurationTest, TheFirstRequestWaitsForTheCaSetThenGoesOutTrustedByTheExtraCa)
{
    ASSERT_STRNE(deployment::extraCaFile, "") << "the local back-end's CA is the deployment's extra CA file";
    network::leaveOutSystemCasForTesting(false);
    // Every worker is taken: the CA set cannot be read until the test lets the worker go.
    QThreadPool *const workers = QThreadPool::globalInstance();
    const int workerCount = workers->maxThreadCount();
    workers->setMaxThreadCount(1);
    QSemaphore taken;
    QSemaphore letGo;
    workers->start([&taken, &letGo] {
        taken.release();
        letGo.acquire();
    });
    taken.acquire();

    appConstants().setToken(backend().signIn(QString::fromLatin1(sample::demoEmail)));
    EncryptionService encryption;
    network::ApiClient client(&encryption);
    QCoro::Task<QString> call = client.call(network::ApiCall::get(network::ApiPath(u"/token/istokenalive").toString()));
    const QFuture<QSslConfiguration> tls = network::tlsConfiguration();
    testsupport::drainEvents();
    EXPECT_FALSE(tls.isFinished());
    EXPECT_TRUE(backend().requests().empty()) << "a request went out before its CA set was ready";
    EXPECT_EQ(testsupport::repliesInFlight(), 0);

    letGo.release();
    EXPECT_NO_THROW(runTask(std::move(call)));
    workers->setMaxThreadCount(workerCount);
    ASSERT_TRUE(tls.isFinished());
    EXPECT_EQ(backend().requests().size(), 1u);

    // Standard validation: the system's CAs and the extra one, nothing relaxed.
    const QSslConfiguration settings = tls.result();
    const QList<QSslCertificate> listed = settings.caCertificates();
    for (const QSslCertificate &extra : QSslCertificate::fromPath(QString::fromUtf8(deployment::extraCaFile)))
        EXPECT_TRUE(listed.contains(extra));
    for (const QSslCertificate &system : QSslConfiguration::systemCaCertificates())
        EXPECT_TRUE(listed.contains(system));
    EXPECT_NE(settings.peerVerifyMode(), QSslSocket::VerifyNone);
}

}  // namespace
