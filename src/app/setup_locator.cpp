#include "app/setup_locator.h"

#include "app/application_features.h"
#include "app/route_wiring.h"
#include "core/controllers/profile_popup_menu_controller.h"
#include "core/navigation/navigation_router.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/network/network_image_cache.h"
#include "core/phone/analytics/analytics_service.h"
#include "core/phone/crash_reports/crash_reporter.h"
#include "core/phone/links/dynamic_links_service.h"
#include "core/phone/links/email_link_source.h"
#include "core/phone/push/fcm_service.h"
#include "core/phone/push/messaging_client.h"
#include "core/platform/url_launcher.h"
#include "core/services/cache_service.h"
#include "core/services/encryption_service.h"
#include "core/services/image_picker_service.h"
#include "core/services/local_storage_service.h"
#include "core/services/profile_popup_menu_service.h"
#include "core/services/secure_storage_service.h"
#include "core/services/unauthorized_user_service.h"

void setupLocator()
{
    Locator &l = locator();
    l.registerLazySingleton<LocalStorageService>([] { return new SecureStorageService; });
    l.registerLazySingleton<ImagePickerService>([] { return new ImagePickerService; });
    l.registerLazySingleton<CacheService>([] { return new CacheService; });
    // Phones hand their analytics client here; the desktop build has none.
    l.registerLazySingleton<AnalyticsService>([] { return new AnalyticsService(nullptr); });
    l.registerLazySingleton<NavigationService>([] { return new NavigationService; });
    l.registerLazySingleton<SnackbarService>([] { return new SnackbarService; });
    l.registerLazySingleton<UnauthorizedUserService>([] {
        return new UnauthorizedUserService(locator().get<NavigationService>(), locator().get<LocalStorageService>(),
                                           locator().get<CacheService>(), locator().get<NetworkImageCache>());
    });
    l.registerLazySingleton<EncryptionService>([] { return new EncryptionService; });
    // The toolkit's network image cache (profile pictures, question images, note photos).
    l.registerLazySingleton<NetworkImageCache>([] { return new NetworkImageCache(locator().get<EncryptionService>()); });

    // E-mail links. Desktop builds receive none (the splash starts the links service on phones
    // only).
    l.registerLazySingleton<EmailLinkSource>([] { return new DesktopEmailLinkSource; });
    l.registerLazySingleton<CrashReporter>([] { return new DesktopCrashReporter; });
    l.registerLazySingleton<DynamicLinksService>([] {
        return new DynamicLinksService(locator().get<NavigationService>(), locator().get<SnackbarService>(),
                                       locator().get<EmailLinkSource>(), locator().get<CrashReporter>());
    });

    // Push notifications (desktop builds: an inert messaging client), the profile menu, and
    // the addresses opened outside the application.
    l.registerLazySingleton<MessagingClient>([] { return new DesktopMessagingClient; });
    l.registerLazySingleton<LocalNotifications>([] { return new DesktopLocalNotifications; });
    l.registerLazySingleton<UrlLauncher>([] { return new DesktopUrlLauncher; });
    l.registerLazySingleton<FCMService>([] { return new FCMService; });
    l.registerLazySingleton<ProfilePopupMenuService>([] { return new ProfilePopupMenuService; });

    for (const Feature *feature : applicationFeatures()) {
        if (feature->registerServices)
            feature->registerServices();
    }
}

void setupSharedControllers()
{
    locator().registerLazySingleton<ProfilePopupMenuController>([] {
        return new ProfilePopupMenuController(locator().get<ProfilePopupMenuService>(),
                                              locator().get<NavigationService>(), locator().get<SnackbarService>());
    });
    for (const Feature *feature : applicationFeatures()) {
        if (feature->registerSharedControllers)
            feature->registerSharedControllers();
    }
}

void registerRoutes()
{
    for (const Feature *feature : applicationFeatures()) {
        if (feature->registerRoutes)
            feature->registerRoutes();
    }
    wireRoutes();
}
