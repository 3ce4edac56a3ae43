#pragma once

#include "support/memory_local_storage.h"
#include "support/scoped_private_temp_dir.h"

#include <QString>

class LocalBackend;
class NavigationService;
class PushMessaging;

namespace testsupport {

// The services of a signed-in screen, registered in the locator as the application registers
// them, over the local back-end, with an in-memory secure store and a private folder of their
// own. `messaging` stands for a phone's messaging service (null: the desktop has none).
// Destroying it resets the locator.
class SignedInServices
{
public:
    explicit SignedInServices(PushMessaging *messaging = nullptr);
    ~SignedInServices();
    SignedInServices(const SignedInServices &) = delete;
    SignedInServices &operator=(const SignedInServices &) = delete;

    // A live token for the account, stored and published as a sign-in does.
    void signIn(LocalBackend &backend, const QString &email);

    MemoryLocalStorage &storage();
    NavigationService &navigation();
    const ScopedPrivateTempDir &folder() const { return m_folder; }

private:
    ScopedPrivateTempDir m_folder;
};

}  // namespace testsupport
