#include "home_test_support.h"

#include "backend/local_backend.h"
#include "backend/state/sample_data.h"
#include "backend/backend_context.h"
#include "core/constants/app_constants.h"
#include "core/network/network_image_cache.h"
#include "support/signed_in_services.h"

#include <QFile>
#include <QJSEngine>

namespace {
LocalBackend *g_backend = nullptr;
testsupport::SignedInServices *g_services = nullptr;
const QString demoEmail = QString::fromLatin1(sample::demoEmail);
}  // namespace

void HomeTestSupport::attach(LocalBackend *backend, testsupport::SignedInServices *services)
{
    g_backend = backend;
    g_services = services;
}

HomeTestSupport *HomeTestSupport::create(QQmlEngine *, QJSEngine *)
{
    static HomeTestSupport support;
    QJSEngine::setObjectOwnership(&support, QJSEngine::CppOwnership);
    return &support;
}

void HomeTestSupport::signIn()
{
    signInAs(demoEmail);
}

void HomeTestSupport::signInAs(const QString &email)
{
    g_services->signIn(*g_backend, email);
}

QString HomeTestSupport::secondEmail() const
{
    return QString::fromLatin1(sample::secondEmail);
}

QString HomeTestSupport::currentToken() const
{
    return appConstants().token();
}

QStringList HomeTestSupport::avatarRequestTokens() const
{
    QStringList tokens;
    for (const LoggedRequest &request : g_backend->requests()) {
        if (request.target == "/v1/profile/profilepicture?logo=true")
            tokens.append(QString::fromStdString(request.header("Authorization").value_or("")).remove(QStringLiteral("Bearer ")));
    }
    return tokens;
}

void HomeTestSupport::clearRequests()
{
    g_backend->clearRequests();
}

bool HomeTestSupport::cachedAvatarIsOf(const QString &email) const
{
    QFile cached(NetworkImageCache::filePath(appConstants().baseURL() + QStringLiteral("/profile/profilepicture?logo=true")));
    if (!cached.open(QIODevice::ReadOnly))
        return false;
    const auto state = g_backend->context().state();
    const BackendAccount *account = state->findByEmail(email);
    return account && account->picture && cached.readAll() == account->picture->logo;
}

void HomeTestSupport::setAccountState(const QString &state)
{
    g_backend->setAccountState(demoEmail, state);
}

void HomeTestSupport::setProfileComplete(bool complete)
{
    g_backend->setProfileComplete(demoEmail, complete);
}

void HomeTestSupport::setWindowsMinimum(const QString &version)
{
    g_backend->setMinimumVersions(version, QStringLiteral("1.0.0"), QStringLiteral("1.0.0"));
}

void HomeTestSupport::failApplicationInformation(int status)
{
    g_backend->setFault("GET", "/appconfiguration/appinfos", Fault::errorKey(status, "internal_error"));
}

void HomeTestSupport::cutApplicationInformation()
{
    g_backend->setFault("GET", "/appconfiguration/appinfos", Fault{.dropConnection = true});
}

void HomeTestSupport::failAccountInformation(int status)
{
    g_backend->setFault("GET", "/moncompte", Fault::errorKey(status, "internal_error"));
}

void HomeTestSupport::clearFaults()
{
    g_backend->clearFaults();
}

QString HomeTestSupport::storedValue(const QString &key) const
{
    return g_services->storage().values.value(key);
}

QString HomeTestSupport::screenshotDirectory() const
{
    return qEnvironmentVariable("KAVRO_SCREENSHOT_DIR");
}
