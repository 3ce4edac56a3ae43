#include "features/ip_address_setup/controllers/ip_adress_setup_controller.h"

#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/ui/widgets/toast_service.h"
#include "features/ip_address_setup/services/ip_adress_setup_service.h"
#include "support/memory_local_storage.h"
#include "support/route_hooks_for_tests.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using testsupport::runTask;

namespace {

class IpAddressSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appConstants().resetToDefaults();
        testsupport::useApplicationRouteHooks();
        navigation.pushNamed(QStringLiteral("ipAddressSetup"));
    }

    MemoryLocalStorage storage;
    IpAdressSetupService service{&storage};
    NavigationService navigation;
    IpAdressSetupController controller{&service, &navigation};
};

TEST_F(IpAddressSetup, StartsWithTheCurrentBaseUrl)
{
    EXPECT_EQ(controller.initialAddress(), appConstants().baseURL());
    EXPECT_FALSE(controller.hasError());
}

TEST_F(IpAddressSetup, BlankAddressIsRequiredAndStoresNothing)
{
    const QString before = appConstants().baseURL();
    for (const QString &typed : {QString(), QStringLiteral("   ")}) {
        runTask(controller.submit(typed));
        EXPECT_EQ(controller.errorText(), QStringLiteral("* Champ obligatoire"));
        EXPECT_TRUE(storage.values.isEmpty());
        EXPECT_EQ(appConstants().baseURL(), before);
        EXPECT_EQ(navigation.currentRouteName(), QStringLiteral("ipAddressSetup"));
    }
}

TEST_F(IpAddressSetup, TrimmedAddressIsStoredUsedAndLeadsToTheIntroScreen)
{
    runTask(controller.submit(QStringLiteral("  https://10.0.0.2:50443/v1 ")));
    const QString address = QStringLiteral("https://10.0.0.2:50443/v1");
    EXPECT_EQ(storage.values.value(QStringLiteral("localBuildURL")), address);
    EXPECT_EQ(appConstants().baseURL(), address);
    EXPECT_FALSE(controller.hasError());
    EXPECT_EQ(navigation.routeNames(), QStringList{QStringLiteral("introScreen")});
}

TEST_F(IpAddressSetup, ErrorClearsOnTheNextSubmission)
{
    runTask(controller.submit(QString()));
    ASSERT_TRUE(controller.hasError());
    runTask(controller.submit(QStringLiteral("https://h:1/v1")));
    EXPECT_FALSE(controller.hasError());
}

TEST_F(IpAddressSetup, FailingStoreKeepsTheBaseUrlAndTheScreen)
{
    storage.failAll = true;
    const QString before = appConstants().baseURL();
    runTask(controller.submit(QStringLiteral("https://h:1/v1")));
    EXPECT_EQ(appConstants().baseURL(), before);
    EXPECT_EQ(navigation.currentRouteName(), QStringLiteral("ipAddressSetup"));
    EXPECT_EQ(ToastService::instance()->message(), QStringLiteral("Une erreur est survenue"));
}

}  // namespace
