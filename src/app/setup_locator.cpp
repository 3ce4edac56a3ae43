#include "app/setup_locator.h"

#include "core/navigation/navigation_router.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/services/local_storage_service.h"
#include "features/ip_address_setup/controllers/ip_adress_setup_controller.h"
#include "features/ip_address_setup/services/ip_adress_setup_service.h"
#include "features/new_session/controllers/new_session_controller.h"
#include "features/new_session/services/new_session_service.h"
#include "features/new_session/services/resume_session_service.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/services/splash_service.h"

void setupLocator()
{
    Locator &l = locator();
    l.registerLazySingleton<SplashService>(
        [] { return new SplashService(locator().get<LocalStorageService>()); });
    l.registerLazySingleton<NavigationService>([] { return new NavigationService(nullptr); });
    l.registerLazySingleton<SnackbarService>([] { return new SnackbarService(nullptr); });
    l.registerLazySingleton<IpAdressSetupService>(
        [] { return new IpAdressSetupService(locator().get<LocalStorageService>()); });
    l.registerLazySingleton<ResumeSessionService>(
        [] { return new ResumeSessionService(locator().get<LocalStorageService>()); });
    l.registerLazySingleton<NewSessionService>([] { return new NewSessionService; });
}

Locator &sharedControllers()
{
    static Locator controllers;
    return controllers;
}

void setupSharedControllers()
{
    // In this order: AuthenticationController, ProfilePopupMenuController,
    // QuestionExpansionTileController, NewSessionController, MyProfileController, each
    // registered here by its feature as sharedControllers().registerLazySingleton<T>(...).
    // NewSessionController's QML singleton asks the locator for it, like its service.
    locator().registerLazySingleton<NewSessionController>(
        [] { return new NewSessionController(locator().get<NewSessionService>()); });
}

void registerRouteControllers()
{
    NavigationRouter::registerController<SplashController>();
    NavigationRouter::registerController<IpAdressSetupController>();
}
