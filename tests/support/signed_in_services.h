#pragma once

#include "support/memory_local_storage.h"
#include "support/scoped_private_temp_dir.h"

#include <QString>

#include <memory>

class FakeLocalNotifications;
class FakeMessagingClient;
class FakePhotoPicker;
class FakeImageFileDialog;
class LocalBackend;
class NavigationService;
class RecordingCrashReporter;
class RecordingUrlLauncher;

namespace testsupport {

// The services of a signed-in screen, registered in the locator as the application registers
// them, over the local back-end, with an in-memory secure store, a private folder of their own
// and recording doubles of the platform's messaging, crash reporter and URL launcher (which
// only phone paths, or the tests, use). Destroying it resets the locator.
class SignedInServices
{
public:
    SignedInServices();
    ~SignedInServices();
    SignedInServices(const SignedInServices &) = delete;
    SignedInServices &operator=(const SignedInServices &) = delete;

    // A live token for the account, stored and published as a sign-in does.
    void signIn(LocalBackend &backend, const QString &email);

    MemoryLocalStorage &storage();
    NavigationService &navigation();
    FakeMessagingClient &messaging();
    FakeLocalNotifications &localNotifications();
    RecordingCrashReporter &crashReporter();
    RecordingUrlLauncher &urlLauncher();
    // The stand-ins of the phone picker and the desktop file dialog.
    FakePhotoPicker &photoPicker();
    FakeImageFileDialog &fileDialog();
    const ScopedPrivateTempDir &folder() const { return m_folder; }

private:
    ScopedPrivateTempDir m_folder;
    FakePhotoPicker *m_photoPicker = nullptr;
    FakeImageFileDialog *m_fileDialog = nullptr;
    std::shared_ptr<bool> m_doublesGiven = std::make_shared<bool>(false);
};

}  // namespace testsupport
