/*
 * Tests IpAddressSetupViewState, which drives IpAdressSetupController and IpAdressSetupService
 * over in-memory storage. A valid submission is trimmed, stored under "localBuildURL", made the
 * base URL, and leads to introScreen alone. A blank one sets the required-field error and changes
 * nothing. A failing store leaves the base URL and the screen as they were and shows a toast.
 */
#include "features/ip_address_setup/views/ip_address_setup_view_state.h"

#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/toast_service.h"
#include "features/ip_address_setup/controllers/ip_adress_setup_controller.h"
#include "features/ip_address_setup/services/ip_adress_setup_service.h"
#include "support/memory_local_storage.h"
#include "support/route_hooks_for_tests.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <optional>

using testsupport::runTask;

namespace {

class IpAddressSetup : public ::testing::Test
{
protected:
    // App constants and the locator are reset before anything is registered, so each test starts
    // from the defaults. Pushing ipAddressSetup gives the tests a current route to check stays
    // put. The view state is built last and then given the controller.
    void SetUp() override
    {
        appConstants().resetToDefaults();
        testsupport::useApplicationRouteHooks();
        locator().reset();
        locator().registerLazySingleton<NavigationService>([] { return new NavigationService; });
        navigation().pushNamed(QStringLiteral("ipAddressSetup"));
        viewState.emplace();
        viewState->setController(&controller);
    }

    void TearDown() override
    {
        // The view state is destroyed before the locator is cleared. Clearing the locator keeps
        // this test's NavigationService out of the next test.
        viewState.reset();
        locator().reset();
    }

    static NavigationService &navigation() { return *locator().get<NavigationService>(); }

    // Declaration order is construction order: the storage, the service and the controller each
    // take a pointer to the member declared before them.
    MemoryLocalStorage storage;
    IpAdressSetupService service{&storage};
    IpAdressSetupController controller{&service};
    // Held in an optional so that SetUp can build it after navigation exists and TearDown can
    // destroy it early.
    std::optional<IpAddressSetupViewState> viewState;
};

TEST_F(IpAddressSetup, StartsWithTheCurrentBaseUrl)
{
    EXPECT_EQ(viewState->initialAddress(), appConstants().baseURL());
    EXPECT_FALSE(viewState->hasError());
}

TEST_F(IpAddressSetup, BlankAddressIsRequiredAndStoresNothing)
{
    const QString before = appConstants().baseURL();
    // A null string and a whitespace-only string both count as blank.
    for (const QString &typed : {QString(), QStringLiteral("   ")}) {
        runTask(viewState->submit(typed));
        EXPECT_EQ(viewState->errorText(), QStringLiteral("* Champ obligatoire"));
        EXPECT_TRUE(storage.values.isEmpty());
        EXPECT_EQ(appConstants().baseURL(), before);
        EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("ipAddressSetup"));
    }
}

TEST_F(IpAddressSetup, TrimmedAddressIsStoredUsedAndLeadsToTheIntroScreen)
{
    runTask(viewState->submit(QStringLiteral("  https://10.0.0.2:50443/v1 ")));
    const QString address = QStringLiteral("https://10.0.0.2:50443/v1");
    EXPECT_EQ(storage.values.value(QStringLiteral("localBuildURL")), address);
    EXPECT_EQ(appConstants().baseURL(), address);
    EXPECT_FALSE(viewState->hasError());
    // A route list holding only introScreen means the setup screen was replaced, not covered.
    EXPECT_EQ(navigation().routeNames(), QStringList{QStringLiteral("introScreen")});
}

TEST_F(IpAddressSetup, ErrorClearsOnTheNextSubmission)
{
    runTask(viewState->submit(QString()));
    ASSERT_TRUE(viewState->hasError());
    runTask(viewState->submit(QStringLiteral("https://h:1/v1")));
    EXPECT_FALSE(viewState->hasError());
}

TEST_F(IpAddressSetup, FailingStoreKeepsTheBaseUrlAndTheScreen)
{
    // failAll makes the storage writes fail, so the base URL must not be applied when the store
    // fails.
    storage.failAll = true;
    const QString before = appConstants().baseURL();
    runTask(viewState->submit(QStringLiteral("https://h:1/v1")));
    EXPECT_EQ(appConstants().baseURL(), before);
    EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("ipAddressSetup"));
    // The failure is reported through the shared ToastService, not through errorText.
    EXPECT_EQ(ToastService::instance()->message(), QStringLiteral("Une erreur est survenue"));
}

}  // namespace
