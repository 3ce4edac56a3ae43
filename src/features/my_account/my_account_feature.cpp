#include "features/my_account/my_account_feature.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "features/my_account/controllers/my_account_controller.h"
#include "features/my_account/services/my_account_service.h"

void registerMyAccountFeature()
{
    locator().registerLazySingleton<MyAccountService>([] { return new MyAccountService; });
    NavigationRouter::registerController<MyAccountController>();
}
