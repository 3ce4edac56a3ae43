#include "app/setup_locator.h"

#include "core/navigation/navigation_router.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/network/network_image_cache.h"
#include "core/services/analytics_service.h"
#include "core/services/cache_service.h"
#include "core/services/encryption_service.h"
#include "core/services/image_picker_service.h"
#include "core/services/local_storage_service.h"
#include "core/services/secure_storage_service.h"
#include "core/services/unauthorized_user_service.h"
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
    l.registerLazySingleton<LocalStorageService>([] { return new SecureStorageService; });
    l.registerLazySingleton<ImagePickerService>([] { return new ImagePickerService; });
    l.registerLazySingleton<CacheService>([] { return new CacheService; });
    // Phones hand their analytics client here; the desktop build has none.
    l.registerLazySingleton<AnalyticsService>([] { return new AnalyticsService(nullptr); });
    l.registerLazySingleton<NavigationService>([] { return new NavigationService; });
    l.registerLazySingleton<SnackbarService>([] { return new SnackbarService; });
    l.registerLazySingleton<UnauthorizedUserService>([] {
        return new UnauthorizedUserService(locator().get<NavigationService>(),
                                           locator().get<LocalStorageService>(),
                                           locator().get<CacheService>(),
                                           locator().get<NetworkImageCache>());
    });
    l.registerLazySingleton<EncryptionService>([] { return new EncryptionService; });
    l.registerLazySingleton<IpAdressSetupService>(
        [] { return new IpAdressSetupService(locator().get<LocalStorageService>()); });
    // The toolkit's network image cache (profile pictures, question images, note photos).
    l.registerLazySingleton<NetworkImageCache>(
        [] { return new NetworkImageCache(locator().get<EncryptionService>()); });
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
