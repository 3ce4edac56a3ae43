#pragma once

#include "core/models/failure.h"
#include "core/services/unauthorized_user_service.h"
#include "support/backend_fixture.h"
#include "support/memory_local_storage.h"
#include "support/scoped_private_temp_dir.h"

#include <functional>
#include <memory>
#include <optional>

class NewSessionController;
class NewSessionService;
class CacheService;
class ResumeSessionService;

// The outcome of a call: nullopt when it succeeded, else what the screens see of its Failure.
std::optional<Failure> outcomeOf(const std::function<void()> &call);

// Counts the sign-in-expiry dialogs instead of showing one.
class CountingUnauthorizedUserService : public UnauthorizedUserService
{
public:
    CountingUnauthorizedUserService();
    QCoro::Task<void> showUnauthorizedUserDialog(std::optional<int> overlayToClose) override;
    int dialogs = 0;
};

// The session feature's services against the local back-end, signed in as the demo user, with
// a private folder and an in-memory secure store; the remote data version is "1", offer "1",
// account state "Valide".
class NewSessionBackendTest : public BackendTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Requests received for `method` and `path` (below "/v1") since the last reset.
    int requestCount(const std::string &method, const std::string &path) const;

    MemoryLocalStorage &storage() const;
    CountingUnauthorizedUserService &unauthorizedUser() const;
    CacheService &cache() const;
    NewSessionService &service() const;
    ResumeSessionService &resume() const;
    NewSessionController &controller() const;

private:
    std::unique_ptr<testsupport::ScopedPrivateTempDir> m_folder;
};
