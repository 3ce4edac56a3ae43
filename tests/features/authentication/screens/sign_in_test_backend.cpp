#include "sign_in_test_backend.h"

#include "backend/local_backend.h"
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/service_locator/locator.h"
#include "support/memory_local_storage.h"

#include <QJSEngine>

namespace {

LocalBackend *theBackend = nullptr;

}  // namespace

void SignInTestBackend::setBackend(LocalBackend *backend)
{
    theBackend = backend;
}

SignInTestBackend *SignInTestBackend::create(QQmlEngine *, QJSEngine *)
{
    static SignInTestBackend support;
    QJSEngine::setObjectOwnership(&support, QJSEngine::CppOwnership);
    return &support;
}

void SignInTestBackend::reset() const
{
    theBackend->reset();
    AppConstants::resetToDefaults();
    AppConstants::baseURL = theBackend->baseUrl();
    auto *store = dynamic_cast<MemoryLocalStorage *>(locator().get<LocalStorageService>());
    store->values.clear();
    store->removedKeys.clear();
}

QString SignInTestBackend::demoPassword() const
{
    return sample::password();
}

void SignInTestBackend::addAccount(const QString &email, const QString &password, bool confirmed) const
{
    theBackend->addAccount(email, password, QStringLiteral("Yasmine"), QStringLiteral("Larbi"), confirmed);
}

QString SignInTestBackend::codeFor(const QString &email) const
{
    return theBackend->lastCodeFor(email).value_or(QString());
}

int SignInTestBackend::requestCount() const
{
    return int(theBackend->requests().size());
}

QString SignInTestBackend::registrationPassword() const
{
    return AppConstants::registrationPassword;
}

QString SignInTestBackend::screenshotDir() const
{
    return qEnvironmentVariable("KAVRO_SCREENSHOT_DIR");
}
