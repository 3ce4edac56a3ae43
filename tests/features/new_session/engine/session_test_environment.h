#pragma once

#include "core/models/failure.h"
#include "core/services/unauthorized_user_service.h"
#include "support/backend_fixture.h"
#include "support/memory_local_storage.h"
#include "support/scoped_private_temp_dir.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class NewSessionController;
class NewSessionService;
class CacheService;
class ResumeSessionService;

// The outcome of a call: nullopt when it succeeded, else what the screens see of its Failure.
std::optional<Failure> outcomeOf(const std::function<void()> &call);

// A service call and the path it asks, checked against each kind of failed answer.
struct FaultedCall
{
    const char *method;
    const char *path;
    std::function<void()> run;
    const char *invalidBody;  // a 200 body the call cannot read; nullptr: the body is not read
    Failure notFound{QStringLiteral("Une erreur est survenue")};
};

// A failed answer and what the call must make of it (nullopt: the call succeeds).
struct NamedFault
{
    const char *name;
    Fault fault;
    std::optional<Failure> expected;
};

// Counts the sign-in-expiry dialogs instead of showing one.
class CountingUnauthorizedUserService : public UnauthorizedUserService
{
public:
    CountingUnauthorizedUserService();
    QCoro::Task<void> showUnauthorizedUserDialog() override;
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

    // Answers `call` with each kind of failed answer in turn (a lost connection, 401
    // "invalid_token", a 500 HTML page, 404 "not_found", an unreadable 200, then `moreFaults`) and
    // checks the Failure each one gives and that only the 401 shows the sign-in-expiry dialog.
    void expectEachFaultMapped(const FaultedCall &call, std::initializer_list<NamedFault> moreFaults = {});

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
