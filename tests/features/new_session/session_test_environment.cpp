/*
 * Builds the fixture for the session feature's back-end tests. SetUp empties the locator and
 * registers each service as a lazy singleton, over an in-memory store and an unauthorized-user
 * service that counts its dialogs. It then signs the demo user in on the local back-end and sets
 * the app constants. The accessors fetch from the locator, so each service is built on first use.
 * TearDown drops the services before the private folder and the base fixture go.
 */
#include "session_test_environment.h"

#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/service_locator/locator.h"
#include "core/services/cache_service.h"
#include "core/services/encryption_service.h"
#include "features/new_session/controllers/new_session_controller.h"
#include "features/new_session/services/new_session_service.h"
#include "features/new_session/services/resume_session_service.h"

// Only Failure is caught. Any other exception reaches the test as an error.
std::optional<Failure> outcomeOf(const std::function<void()> &call)
{
    try {
        call();
        return std::nullopt;
    } catch (const Failure &failure) {
        // What the screens see: the message and the two flags (the road's own tests check the
        // kinds and error keys).
        return Failure{failure.message, failure.isUnauthorized, failure.isUnexpected};
    }
}

// Every dependency of the base is null. The counting override uses none of them.
CountingUnauthorizedUserService::CountingUnauthorizedUserService()
    : UnauthorizedUserService(nullptr, nullptr, nullptr, nullptr)
{
}

// The overlay argument is ignored. Each call only adds one to the count.
QCoro::Task<void> CountingUnauthorizedUserService::showUnauthorizedUserDialog(std::optional<int>)
{
    ++dialogs;
    co_return;
}

void NewSessionBackendTest::SetUp()
{
    // The base runs first because backend(), used for the sign-in below, belongs to it.
    BackendTest::SetUp();
    m_folder = std::make_unique<testsupport::ScopedPrivateTempDir>();
    // Drops whatever an earlier test registered, so every test builds its services afresh.
    locator().reset();
    locator().registerLazySingleton<LocalStorageService>([] { return new MemoryLocalStorage; });
    locator().registerLazySingleton<CacheService>([] { return new CacheService; });
    locator().registerLazySingleton<EncryptionService>([] { return new EncryptionService; });
    // Registered under the base type, so callers of UnauthorizedUserService get the counter that
    // unauthorizedUser() casts back.
    locator().registerLazySingleton<UnauthorizedUserService>([] { return new CountingUnauthorizedUserService; });
    locator().registerLazySingleton<ResumeSessionService>(
        [] { return new ResumeSessionService(locator().get<LocalStorageService>()); });
    locator().registerLazySingleton<NewSessionService>([] { return new NewSessionService; });
    locator().registerLazySingleton<NewSessionController>(
        [] { return new NewSessionController(locator().get<NewSessionService>()); });
    // The token returned by signing the demo user in on the local back-end becomes the app's
    // token.
    appConstants().setToken(backend().signIn(QString::fromLatin1(sample::demoEmail)));
    appConstants().setRemoteDataVersion(QStringLiteral("1"));
    appConstants().setRemoteOffreId(QStringLiteral("1"));
    appConstants().setRemoteAccountState(QStringLiteral("Valide"));
}

void NewSessionBackendTest::TearDown()
{
    // Services go first, then the folder, then the base fixture.
    locator().reset();
    m_folder.reset();
    BackendTest::TearDown();
}

int NewSessionBackendTest::requestCount(const std::string &method, const std::string &path) const
{
    int count = 0;
    // Paths are given below "/v1", and the bool adds 1 per match. For example, "/sessions/start"
    // counts "/v1/sessions/start".
    for (const LoggedRequest &request : backend().requests())
        count += request.method == method && request.path() == "/v1" + path;
    return count;
}

MemoryLocalStorage &NewSessionBackendTest::storage() const
{
    // The cast relies on SetUp registering a MemoryLocalStorage.
    return *static_cast<MemoryLocalStorage *>(locator().get<LocalStorageService>());
}

CountingUnauthorizedUserService &NewSessionBackendTest::unauthorizedUser() const
{
    // The cast relies on SetUp registering a CountingUnauthorizedUserService.
    return *static_cast<CountingUnauthorizedUserService *>(locator().get<UnauthorizedUserService>());
}

CacheService &NewSessionBackendTest::cache() const
{
    return *locator().get<CacheService>();
}

NewSessionService &NewSessionBackendTest::service() const
{
    return *locator().get<NewSessionService>();
}

ResumeSessionService &NewSessionBackendTest::resume() const
{
    return *locator().get<ResumeSessionService>();
}

NewSessionController &NewSessionBackendTest::controller() const
{
    return *locator().get<NewSessionController>();
}
