/*
 * Registers the Home feature: a lazily built HomeService in the locator, and the "home" route,
 * which opens HomeView.qml with no transition and gets a HomeController. The Feature record binds
 * the name "home" to these two registration functions.
 */
#include "features/home/home_feature.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "features/home/controllers/home_controller.h"
#include "features/home/services/home_service.h"
#include "features/home/home_routes.h"

using namespace Qt::StringLiterals;

namespace {

void registerServices()
{
    locator().registerLazySingleton<HomeService>([] { return new HomeService; });
}

void registerRoutes()
{
    NavigationRouter::registerRoute(RouteRegistration{HomeRoutes::home,
                                                      NavigationRouter::featurePage(u"Home/views/HomeView.qml"),
                                                      PageKind::NoTransition}
                                        .withController<HomeController>());
}

}  // namespace

// The third slot is left null.
const Feature homeFeature{"home", registerServices, nullptr, registerRoutes};
