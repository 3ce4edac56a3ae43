#include "app/setup_locator.h"

#include "core/controllers/profile_popup_menu_controller.h"
#include "core/navigation/navigation_router.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/network/network_image_cache.h"
#include "core/platform/crash_reporter.h"
#include "core/platform/email_link_source.h"
#include "core/platform/messaging_client.h"
#include "core/platform/url_launcher.h"
#include "core/services/analytics_service.h"
#include "core/services/cache_service.h"
#include "core/services/dynamic_links_service.h"
#include "core/services/encryption_service.h"
#include "core/services/fcm_service.h"
#include "core/services/image_picker_service.h"
#include "core/services/local_storage_service.h"
#include "core/services/profile_popup_menu_service.h"
#include "core/services/secure_storage_service.h"
#include "core/services/unauthorized_user_service.h"
#include "features/authentication/controllers/authentication_controller.h"
#include "features/authentication/services/authentication_service.h"
#include "features/home/controllers/home_controller.h"
#include "features/home/services/home_service.h"
#include "features/ip_address_setup/controllers/ip_adress_setup_controller.h"
#include "features/ip_address_setup/services/ip_adress_setup_service.h"
#include "features/my_account/controllers/my_account_controller.h"
#include "features/my_account/services/my_account_service.h"
#include "features/new_session/controllers/new_session_controller.h"
#include "features/new_session/services/new_session_service.h"
#include "features/new_session/services/resume_session_service.h"
#include "features/previous_sessions/controllers/previous_sessions_controller.h"
#include "features/previous_sessions/services/previous_sessions_service.h"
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
    l.registerLazySingleton<PreviousSessionsService>([] { return new PreviousSessionsService; });

    // Sign-in and e-mail links. Desktop builds receive no e-mail link (the splash starts the
    // links service on phones only).
    l.registerLazySingleton<AuthenticationService>([] {
        return new AuthenticationService(locator().get<LocalStorageService>(), locator().get<CacheService>(),
                                         locator().get<AnalyticsService>(), locator().get<EncryptionService>(),
                                         locator().get<NavigationService>());
    });
    l.registerLazySingleton<EmailLinkSource>([] { return new DesktopEmailLinkSource; });
    l.registerLazySingleton<CrashReporter>([] { return new DesktopCrashReporter; });
    l.registerLazySingleton<DynamicLinksService>([] {
        return new DynamicLinksService(locator().get<NavigationService>(), locator().get<SnackbarService>(),
                                       locator().get<EmailLinkSource>(), locator().get<CrashReporter>());
    });

    // Push notifications (desktop builds: an inert messaging client), the home route and the
    // account page, the profile menu, and the addresses opened outside the application.
    l.registerLazySingleton<MessagingClient>([] { return new DesktopMessagingClient; });
    l.registerLazySingleton<LocalNotifications>([] { return new DesktopLocalNotifications; });
    l.registerLazySingleton<UrlLauncher>([] { return new DesktopUrlLauncher; });
    l.registerLazySingleton<FCMService>([] { return new FCMService; });
    l.registerLazySingleton<ProfilePopupMenuService>([] { return new ProfilePopupMenuService; });
    l.registerLazySingleton<HomeService>([] { return new HomeService; });
    l.registerLazySingleton<MyAccountService>([] { return new MyAccountService; });
}

void setupSharedControllers()
{
    // In this order: AuthenticationController, ProfilePopupMenuController,
    // QuestionExpansionTileController, NewSessionController, MyProfileController.
    locator().registerLazySingleton<AuthenticationController>(
        [] { return new AuthenticationController(locator().get<AuthenticationService>()); });
    locator().registerLazySingleton<ProfilePopupMenuController>([] {
        return new ProfilePopupMenuController(locator().get<ProfilePopupMenuService>(),
                                              locator().get<NavigationService>(), locator().get<SnackbarService>());
    });
    locator().registerLazySingleton<NewSessionController>(
        [] { return new NewSessionController(locator().get<NewSessionService>()); });
}

void registerRouteControllers()
{
    NavigationRouter::registerController<SplashController>();
    NavigationRouter::registerController<IpAdressSetupController>();
    NavigationRouter::registerController<HomeController>();
    NavigationRouter::registerController<MyAccountController>();
    NavigationRouter::registerController<PreviousSessionsController>();
}
