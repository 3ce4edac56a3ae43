/*
 * Builds the profile test fixture on the back-end fixture: set-up creates a fresh signed-in
 * service set, gives fake photo and file pickers to the image picker service, registers the
 * profile feature's services, shared controllers and routes, then signs in the demo user;
 * tear-down releases these before the base tear-down runs.
 */
#include "profile_fixture.h"

#include "core/models/failure.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "core/services/image_picker_service.h"
#include "core/ui/widgets/toast_service.h"
#include "features/my_profile/controllers/my_profile_controller.h"
#include "features/my_profile/my_profile_feature.h"
#include "features/my_profile/services/my_profile_service.h"
#include "support/fake_photo_picker.h"
#include "support/test_support.h"

void ProfileTest::SetUp()
{
    BackendTest::SetUp();
    m_services.emplace();
    auto picker = std::make_unique<FakePhotoPicker>();
    auto dialog = std::make_unique<FakeImageFileDialog>();
    // The fixture keeps plain pointers for the tests, while ownership moves into the factory
    // through release.
    m_photoPicker = picker.get();
    m_fileDialog = dialog.get();
    Locator &l = locator();
    l.registerLazySingleton<ImagePickerService>([p = picker.release(), d = dialog.release()]() mutable {
        return new ImagePickerService(std::unique_ptr<PhotoPicker>(p), std::unique_ptr<ImageFileDialog>(d));
    });
    // Resolving the service here runs the factory, so the released fakes get their owner.
    locator().get<ImagePickerService>();
    myProfileFeature.registerServices();
    myProfileFeature.registerSharedControllers();
    myProfileFeature.registerRoutes();
    signIn(demoEmail());
}

void ProfileTest::TearDown()
{
    m_services.reset();
    ToastService::instance()->hide();
    // Tests such as the link test switch the platform to phone, so it is set back here.
    PlatformInfo::setKindForTesting(PlatformKind::desktop);
    BackendTest::TearDown();
}

void ProfileTest::signIn(const QString &email)
{
    m_services->signIn(backend(), email);
}

MyProfileService &ProfileTest::service()
{
    return *locator().get<MyProfileService>();
}

MyProfileController &ProfileTest::controller()
{
    return *locator().get<MyProfileController>();
}

// Runs the task to its end and returns the Failure it throws; a task that succeeds records a
// non-fatal test failure and returns a default Failure.
Failure failureOf(QCoro::Task<bool> task)
{
    try {
        testsupport::runTask(std::move(task));
    } catch (const Failure &failure) {
        return failure;
    }
    ADD_FAILURE() << "the call succeeded";
    return {};
}
