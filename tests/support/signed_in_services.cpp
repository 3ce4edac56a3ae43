#include "support/signed_in_services.h"
#include "core/ui/widgets/question_expansion_tile/question_card_feature.h"

#include "backend/local_backend.h"
#include "core/constants/app_constants.h"
#include "core/controllers/profile_popup_menu_controller.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"
#include "core/services/cache_service.h"
#include "core/services/encryption_service.h"
#include "core/services/fcm_service.h"
#include "core/services/profile_popup_menu_service.h"
#include "core/services/image_picker_service.h"
#include "core/services/unauthorized_user_service.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_expansion_tile_controller.h"
#include "core/ui/widgets/question_expansion_tile/services/question_expansion_tile_service.h"
#include "support/fake_messaging_client.h"
#include "support/fake_photo_picker.h"
#include "support/recording_crash_reporter.h"
#include "support/recording_url_launcher.h"
#include "support/test_support.h"

namespace testsupport {

SignedInServices::SignedInServices()
{
    locator().reset();
    Locator &l = locator();
    l.registerLazySingleton<LocalStorageService>([] { return new MemoryLocalStorage; });
    l.registerLazySingleton<EncryptionService>([] { return new EncryptionService; });
    l.registerLazySingleton<NavigationService>([] { return new NavigationService; });
    l.registerLazySingleton<SnackbarService>([] { return new SnackbarService(nullptr); });
    l.registerLazySingleton<CacheService>([] { return new CacheService; });
    l.registerLazySingleton<NetworkImageCache>([] { return new NetworkImageCache(locator().get<EncryptionService>()); });
    l.registerLazySingleton<UnauthorizedUserService>([] {
        return new UnauthorizedUserService(locator().get<NavigationService>(), locator().get<LocalStorageService>(),
                                           locator().get<CacheService>(), locator().get<NetworkImageCache>());
    });
    l.registerLazySingleton<MessagingClient>([] { return new FakeMessagingClient; });
    l.registerLazySingleton<LocalNotifications>([] { return new FakeLocalNotifications; });
    l.registerLazySingleton<CrashReporter>([] { return new RecordingCrashReporter; });
    l.registerLazySingleton<UrlLauncher>([] { return new RecordingUrlLauncher; });
    l.registerLazySingleton<FCMService>([] { return new FCMService; });
    l.registerLazySingleton<ProfilePopupMenuService>([] { return new ProfilePopupMenuService; });
    l.registerLazySingleton<ProfilePopupMenuController>([] {
        return new ProfilePopupMenuController(locator().get<ProfilePopupMenuService>(),
                                              locator().get<NavigationService>(), locator().get<SnackbarService>());
    });
    // The desktop file dialog and the phone picker are stand-ins that tests answer.
    m_photoPicker = new FakePhotoPicker;
    m_fileDialog = new FakeImageFileDialog;
    l.registerLazySingleton<ImagePickerService>([picker = m_photoPicker, dialog = m_fileDialog, given = m_doublesGiven] {
        *given = true;
        return new ImagePickerService(std::unique_ptr<PhotoPicker>(picker), std::unique_ptr<ImageFileDialog>(dialog));
    });
    questionCardFeature.registerServices();
    questionCardFeature.registerSharedControllers();
}

SignedInServices::~SignedInServices()
{
    // A call the test set going in the background ends before its services go.
    waitForAnswers();
    // The picker's doubles belong to the service once it exists (a test may have registered a
    // service of its own instead).
    if (!*m_doublesGiven) {
        delete m_photoPicker;
        delete m_fileDialog;
    }
    locator().reset();
}

FakePhotoPicker &SignedInServices::photoPicker()
{
    locator().get<ImagePickerService>();
    return *m_photoPicker;
}

FakeImageFileDialog &SignedInServices::fileDialog()
{
    locator().get<ImagePickerService>();
    return *m_fileDialog;
}

void SignedInServices::signIn(LocalBackend &backend, const QString &email)
{
    appConstants().setToken(backend.signIn(email));
    appConstants().setEmail(email);
    runTask(storage().addData(QStringLiteral("token"), appConstants().token()));
    runTask(storage().addData(QStringLiteral("email"), email));
}

MemoryLocalStorage &SignedInServices::storage()
{
    return *static_cast<MemoryLocalStorage *>(locator().get<LocalStorageService>());
}

NavigationService &SignedInServices::navigation()
{
    return *locator().get<NavigationService>();
}

FakeMessagingClient &SignedInServices::messaging()
{
    return *static_cast<FakeMessagingClient *>(locator().get<MessagingClient>());
}

FakeLocalNotifications &SignedInServices::localNotifications()
{
    return *static_cast<FakeLocalNotifications *>(locator().get<LocalNotifications>());
}

RecordingCrashReporter &SignedInServices::crashReporter()
{
    return *static_cast<RecordingCrashReporter *>(locator().get<CrashReporter>());
}

RecordingUrlLauncher &SignedInServices::urlLauncher()
{
    return *static_cast<RecordingUrlLauncher *>(locator().get<UrlLauncher>());
}

}  // namespace testsupport
