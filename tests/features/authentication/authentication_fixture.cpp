/*
 * Fixture for the authentication tests. On top of BackendTest it registers storage, cache,
 * encryption, navigation and analytics services with the locator, then the authentication
 * feature's own services, controllers and routes, and hands out references to them through
 * accessors. phone() rebuilds the registrations for a phone with an analytics client. Teardown
 * waits for pending answers before it resets the locator and restores the desktop platform kind.
 */
#include "authentication_fixture.h"

#include "backend/state/sample_data.h"
#include "core/navigation/navigation_router.h"
#include "core/navigation/navigation_service.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "features/authentication/authentication_feature.h"
#include "core/services/analytics_service.h"
#include "core/services/cache_service.h"
#include "core/services/encryption_service.h"
#include "features/authentication/controllers/authentication_controller.h"
#include "features/authentication/services/authentication_service.h"
#include "support/test_support.h"

#include <QTest>

#include <algorithm>

// Waits for at least the suite's patience, however short the given limit is, and returns whether
// done became true in time.
bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds limit)
{
    return QTest::qWaitFor(done, int(std::max(limit, testsupport::patience()).count()));
}

void AuthenticationTest::SetUp()
{
    BackendTest::SetUp();
    // The default desktop setup has no analytics client.
    registerServices(nullptr);
}

void AuthenticationTest::TearDown()
{
    // A call the test set going in the background ends before its services go.
    testsupport::waitForAnswers();
    // The locator is reset only after the answers are in. The platform kind is then put back to
    // desktop, because phone() changes it for the whole process.
    locator().reset();
    PlatformInfo::setKindForTesting(PlatformKind::desktop);
    BackendTest::TearDown();
}

void AuthenticationTest::phone()
{
    // The kind is set before the services are registered again, so everything built from now on
    // sees a phone.
    PlatformInfo::setKindForTesting(PlatformKind::phone);
    locator().reset();
    registerServices(&analyticsClient);
}

void AuthenticationTest::registerServices(AnalyticsClient *analytics)
{
    Locator &l = locator();
    // Storage is held in memory; storage() casts the registered service back to
    // MemoryLocalStorage, which is valid only because of this registration.
    l.registerLazySingleton<LocalStorageService>([] { return new MemoryLocalStorage; });
    l.registerLazySingleton<CacheService>([] { return new CacheService; });
    l.registerLazySingleton<EncryptionService>([] { return new EncryptionService; });
    l.registerLazySingleton<NavigationService>([] { return new NavigationService(nullptr); });
    // analytics is captured by value: null on desktop, or the fixture's analyticsClient after
    // phone().
    l.registerLazySingleton<AnalyticsService>([analytics] { return new AnalyticsService(analytics); });
    // The feature's own registrations: its service, controller, routes and link screens.
    authenticationFeature.registerServices();
    authenticationFeature.registerSharedControllers();
    authenticationFeature.registerRoutes();
}

MemoryLocalStorage &AuthenticationTest::storage()
{
    return *static_cast<MemoryLocalStorage *>(locator().get<LocalStorageService>());
}

NavigationService &AuthenticationTest::navigation()
{
    return *locator().get<NavigationService>();
}

AuthenticationService &AuthenticationTest::service()
{
    return *locator().get<AuthenticationService>();
}

AuthenticationController &AuthenticationTest::controller()
{
    return *locator().get<AuthenticationController>();
}

CacheService &AuthenticationTest::cache()
{
    return *locator().get<CacheService>();
}

QString AuthenticationTest::codeFor(const QString &email)
{
    const std::optional<QString> code = backend().lastCodeFor(email);
    // A missing code fails the test but still returns an empty string, so the caller carries on.
    EXPECT_TRUE(code.has_value()) << "no code was e-mailed to " << email.toStdString();
    return code.value_or(QString());
}

void AuthenticationTest::addUnconfirmedAccount(const QString &email, const QString &password)
{
    // The final false creates the account unconfirmed; the first and last names are fixed sample
    // values.
    backend().addAccount(email, password, QStringLiteral("Yasmine"), QStringLiteral("Larbi"), false);
}
