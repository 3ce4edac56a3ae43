#include "features/home/home_feature.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "features/home/controllers/home_controller.h"
#include "features/home/services/home_service.h"

void registerHomeFeature()
{
    locator().registerLazySingleton<HomeService>([] { return new HomeService; });
    NavigationRouter::registerController<HomeController>();
}
