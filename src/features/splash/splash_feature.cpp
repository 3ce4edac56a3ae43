/*
 * Registers the splash: a lazily built SplashService bound to the locator's LocalStorageService,
 * and the splash route, which shows SplashView.qml as a plain page with a SplashController.
 */
#include "features/splash/splash_feature.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "core/services/local_storage_service.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/services/splash_service.h"
#include "features/splash/splash_routes.h"

using namespace Qt::StringLiterals;

namespace {

void registerServices()
{
    // The lambda looks up LocalStorageService only when it runs, that is, when the service is
    // first built.
    locator().registerLazySingleton<SplashService>(
        [] { return new SplashService(locator().get<LocalStorageService>()); });
}

void registerRoutes()
{
    NavigationRouter::registerRoute(RouteRegistration{SplashRoutes::splash,
                                                      NavigationRouter::featurePage(u"Splash/views/SplashView.qml"),
                                                      PageKind::Plain}
                                        .withController<SplashController>());
}

}  // namespace

const Feature splashFeature{"splash", registerServices, nullptr, registerRoutes};
