/*
 * Implements the QML singleton that the home screen's Quick Tests use to arrange and read the
 * shared local back-end from AppQuickTestSetup. It sets the demo account's state, profile
 * completeness and Windows minimum version, publishes an installed version through appConstants,
 * and reads back avatar request tokens and the cached avatar file. Its methods keep no state of
 * their own and act only on the back-end and app constants. Tests that count avatar requests
 * should call clearRequests() first, because the back-end's request log keeps growing across
 * actions.
 */
#include "home_test_support.h"

#include "backend/backend_context.h"
#include "backend/local_backend.h"
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/network/network_image_cache.h"
#include "support/quick/app_quick_test_setup.h"

#include <QFile>
#include <QJSEngine>

namespace {

const QString demoEmail = QString::fromLatin1(sample::demoEmail);

LocalBackend &theBackend()
{
    return AppQuickTestSetup::backend();
}

}  // namespace

HomeTestSupport *HomeTestSupport::create(QQmlEngine *, QJSEngine *)
{
    // A function-local static gives one instance per process, built on the first call.
    // CppOwnership keeps the QML engine from deleting an object it did not allocate.
    static HomeTestSupport support;
    QJSEngine::setObjectOwnership(&support, QJSEngine::CppOwnership);
    return &support;
}

void HomeTestSupport::setInstalledVersion(const QString &version) const
{
    appConstants().setAppVersion(version);
}

QString HomeTestSupport::secondEmail() const
{
    return QString::fromLatin1(sample::secondEmail);
}

QStringList HomeTestSupport::avatarRequestTokens() const
{
    QStringList tokens;
    for (const LoggedRequest &request : theBackend().requests()) {
        // Only this exact target counts, so avatar fetches with other queries are ignored. A
        // request without an Authorization header contributes an empty token.
        if (request.target == "/v1/profile/profilepicture?logo=true")
            tokens.append(
                QString::fromStdString(request.header("Authorization").value_or("")).remove(QStringLiteral("Bearer ")));
    }
    return tokens;
}

void HomeTestSupport::clearRequests() const
{
    theBackend().clearRequests();
}

bool HomeTestSupport::cachedAvatarIsOf(const QString &email) const
{
    QFile cached(
        NetworkImageCache::filePath(appConstants().baseURL() + QStringLiteral("/profile/profilepicture?logo=true")));
    // If there is no cached file, or it cannot be opened, the answer is false.
    if (!cached.open(QIODevice::ReadOnly))
        return false;
    const auto state = theBackend().context().state();
    const BackendAccount *account = state->findByEmail(email);
    // The answer is false for an unknown email or an account without a picture; otherwise the
    // whole cached bytes must equal the logo bytes.
    return account && account->picture && cached.readAll() == account->picture->logo.read();
}

void HomeTestSupport::setAccountState(const QString &state) const
{
    theBackend().setAccountState(demoEmail, state);
}

void HomeTestSupport::setProfileComplete(bool complete) const
{
    theBackend().setProfileComplete(demoEmail, complete);
}

void HomeTestSupport::setWindowsMinimum(const QString &version) const
{
    // Only the Windows minimum varies; the iOS and Android minimums are pinned at 1.0.0.
    theBackend().setMinimumVersions(version, QStringLiteral("1.0.0"), QStringLiteral("1.0.0"));
}
