/*
 * Builds the fixture for the session feature's back-end tests. SetUp empties the locator and
 * registers each service as a lazy singleton, over an in-memory store and an unauthorized-user
 * service that counts its dialogs instead of showing them. It then signs the demo user in on the
 * local back-end and sets the app constants. The accessors fetch from the locator, so each service
 * is built on first use. expectEachFaultMapped sets one fault at a time on the back-end, runs the
 * call through outcomeOf, and compares the Failure and the dialog count. TearDown waits for
 * answers still in flight before it drops the services.
 */
#include "session_test_environment.h"

#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/service_locator/locator.h"
#include "core/services/cache_service.h"
#include "core/services/encryption_service.h"
#include "core/ui/widgets/question_expansion_tile/question_card_feature.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/engine/services/new_session_service.h"
#include "features/new_session/engine/services/resume_session_service.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

// Only Failure is caught. Any other exception leaves this function and reaches the test as an
// error.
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

// Every dependency of the base is null. The counting override below uses none of them.
CountingUnauthorizedUserService::CountingUnauthorizedUserService()
    : UnauthorizedUserService(nullptr, nullptr, nullptr, nullptr)
{
}

QCoro::Task<void> CountingUnauthorizedUserService::showUnauthorizedUserDialog()
{
    // Nothing is shown. expectEachFaultMapped sets this back to 0 before each fault, so it counts
    // a single call.
    ++dialogs;
    co_return;
}

void NewSessionBackendTest::SetUp()
{
    // The base runs first because backend(), used below for the sign-in, belongs to it.
    BackendTest::SetUp();
    m_folder = std::make_unique<testsupport::ScopedPrivateTempDir>();
    // Drops whatever an earlier test registered, so every test builds its services afresh.
    locator().reset();
    locator().registerLazySingleton<LocalStorageService>([] { return new MemoryLocalStorage; });
    locator().registerLazySingleton<CacheService>([] { return new CacheService; });
    locator().registerLazySingleton<EncryptionService>([] { return new EncryptionService; });
    // Registered under the base type, so any code asking for UnauthorizedUserService gets the
    // counter; unauthorizedUser() casts it back.
    locator().registerLazySingleton<UnauthorizedUserService>([] { return new CountingUnauthorizedUserService; });
    locator().registerLazySingleton<ResumeSessionService>(
        [] { return new ResumeSessionService(locator().get<LocalStorageService>()); });
    locator().registerLazySingleton<NewSessionService>([] { return new NewSessionService; });
    // The question card's services: the favourite lists' store among them.
    questionCardFeature.registerServices();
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
    // A call the test set going in the background (a card's image names) ends before its
    // services go: the shared manager deletes a reply still in flight without finishing it, and
    // the coroutines awaiting it would wait for ever.
    testsupport::waitForAnswers();
    // Runs only after the wait above. The services go before the folder is removed and before the
    // base fixture tears down.
    locator().reset();
    m_folder.reset();
    BackendTest::TearDown();
}

// The five standard faults are checked first, then moreFaults in their given order.
void NewSessionBackendTest::expectEachFaultMapped(const FaultedCall &call, std::initializer_list<NamedFault> moreFaults)
{
    const Failure noConnection{QStringLiteral("Veuillez vérifier votre connexion internet")};
    // The true is isUnauthorized, the flag that must bring up exactly one dialog.
    const Failure otherDevice{QStringLiteral("Compte ouvert sur un autre appareil"), true};
    const Failure generic{QStringLiteral("Une erreur est survenue")};
    // The 404 row expects the call's own notFound, which defaults to the generic message. In the
    // 200 row, a call with invalidBody gets that body and must fail with the generic message.
    // Without it the body is "pas du JSON" and the call must succeed, since it never reads the
    // body.
    QList<NamedFault> faults{
        {"lost connection", Fault{.dropConnection = true}, noConnection},
        {"401", Fault::errorKey(401, "invalid_token"), otherDevice},
        {"500 not JSON", Fault{.status = 500, .body = "<html>panne</html>", .contentType = "text/html"}, generic},
        {"404 not_found", Fault::errorKey(404, "not_found"), call.notFound},
        {"200 unreadable", Fault{.status = 200, .body = call.invalidBody ? call.invalidBody : "pas du JSON"},
         call.invalidBody ? std::optional<Failure>(generic) : std::nullopt},
    };
    faults.append(moreFaults);
    for (const NamedFault &f : std::as_const(faults)) {
        SCOPED_TRACE(f.name);
        // Reset for each fault, so the count below covers this call alone.
        unauthorizedUser().dialogs = 0;
        backend().setFault(call.method, call.path, f.fault);
        EXPECT_EQ(outcomeOf(call.run), f.expected);
        // Example: the 401 row expects otherDevice, whose isUnauthorized is true, so one dialog.
        // Rows expecting success or another Failure expect zero.
        EXPECT_EQ(unauthorizedUser().dialogs, f.expected && f.expected->isUnauthorized ? 1 : 0);
        // Cleared after each row so this fault cannot reach the next row's call.
        backend().clearFaults();
    }
}

// Paths are given below "/v1". For example, ("POST", "/sessions/start") counts requests logged at
// "/v1/sessions/start".
int NewSessionBackendTest::requestCount(const std::string &method, const std::string &path) const
{
    int count = 0;
    for (const LoggedRequest &request : backend().requests())
        count += request.method == method && request.path() == "/v1" + path;
    return count;
}

MemoryLocalStorage &NewSessionBackendTest::storage() const
{
    // The cast relies on SetUp registering a MemoryLocalStorage for this type.
    return *static_cast<MemoryLocalStorage *>(locator().get<LocalStorageService>());
}

CountingUnauthorizedUserService &NewSessionBackendTest::unauthorizedUser() const
{
    // The cast relies on SetUp registering a CountingUnauthorizedUserService for this type.
    return *static_cast<CountingUnauthorizedUserService *>(locator().get<UnauthorizedUserService>());
}

CacheService &NewSessionBackendTest::cache() const
{
    // Each accessor builds its service through the lazy registration if no test has asked for it
    // yet.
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
