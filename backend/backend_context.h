#pragma once

#include "backend/data/picture_checks.h"
#include "backend/data/question_bank.h"
#include "backend/http/router.h"
#include "backend/mail/mailbox.h"
#include "backend/state/backend_state.h"
#include "backend/state/run_pictures.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// A value reached under its lock, held as long as this handle lives. Never keep one across a
// wait or a call into another route.
template<typename T>
class Locked
{
public:
    Locked(std::mutex &mutex, T &value) : lock_(mutex), value_(value) {}
    T *operator->() const { return &value_; }
    T &operator*() const { return value_; }

private:
    std::unique_lock<std::mutex> lock_;
    T &value_;
};

// The state under its lock with the account of a signed-in call, found there: a handler reads and
// writes what it keeps of the caller through one, taken after whatever it does outside the lock
// (decoding a picture, checking a password), so that nothing is kept for an account deleted
// meanwhile. Per-account data is made through the account (SessionStore::historyOf,
// QuestionToolsStore::userOf...), never by indexing a map with the call's id.
class CallerState : public Locked<BackendState>
{
public:
    // Throws AccountGone (answered 401 "invalid_token") when the account is gone.
    CallerState(std::mutex &mutex, BackendState &state, const QString &accountId)
        : Locked(mutex, state), account_(state.accountOf(accountId))
    {
    }
    BackendAccount &account() const { return account_; }

private:
    BackendAccount &account_;
};

// What a route module works with: route registration, the question bank, the state behind its
// lock, the bearer token check, the mailbox, and the checks and files of uploaded pictures. See local_backend.h for how to add a module.
class BackendContext
{
public:
    BackendContext(backend::Mailbox &mailbox, std::shared_ptr<const QuestionBank> bank)
        : bank_(std::move(bank)), mailbox_(mailbox)
    {
    }
    BackendContext(const BackendContext &) = delete;
    BackendContext &operator=(const BackendContext &) = delete;

    // Routes are registered before the back-end starts (registerRouteModules).
    // `pattern` is the path below "/v1", one "{name}" per variable segment, e.g.
    // "/confirmationemail/{email}/sendemail"; the value reaches BackendCall::param decoded.
    // Before the handler runs, the guard's checks have passed (or answered the call).
    void get(std::string pattern, Guard guard, BackendHandler handler);
    void post(std::string pattern, Guard guard, BackendHandler handler);
    void put(std::string pattern, Guard guard, BackendHandler handler);
    void del(std::string pattern, Guard guard, BackendHandler handler);
    // A POST that sends a file (multipart): the one kind of call whose body may be large.
    void upload(std::string pattern, Guard guard, BackendHandler handler);
    // A module's handler that also works with this context, as a route handler.
    BackendHandler bound(BackendReply (*handler)(BackendContext &, const BackendCall &))
    {
        return [this, handler](const BackendCall &call) { return handler(*this, call); };
    }

    Locked<BackendState> state() { return {mutex_, state_}; }
    // The state with the caller's account, while it exists (see CallerState).
    CallerState caller(const BackendCall &call) { return {mutex_, state_, call.accountId}; }
    // The bank this back-end serves; it never changes, so it is read without the lock.
    const QuestionBank &bank() const { return *bank_; }

    // The account behind an "Authorization: Bearer <token>" value while that token is live;
    // nullopt for a missing, malformed, unknown or replaced token, or a deleted or barred
    // account (the router then answers 401 {"errorKey": "invalid_token"}).
    std::optional<QString> authenticate(const std::optional<std::string> &authorization);

    // Issues a fresh code of that purpose to the account and e-mails it (for a new account,
    // a password reset...). Takes the state's lock itself.
    void sendCode(const QString &accountId, CodePurpose purpose);

    backend::Mailbox &mailbox() { return mailbox_; }
    // Every uploaded picture is read through these, outside the state's lock.
    backend::PictureChecks &pictureChecks() { return pictureChecks_; }
    // Where the pictures uploaded are kept: written there outside the state's lock, before the
    // state takes what names them.
    backend::RunPictures &pictures() { return pictures_; }
    const backend::Router &router() const { return router_; }

private:
    void add(BackendMethod method, std::string pattern, Guard guard, BackendHandler handler, bool upload = false);

    const std::shared_ptr<const QuestionBank> bank_;
    backend::RunPictures pictures_;  // outlives the state, which names its files
    std::mutex mutex_;
    BackendState state_;
    backend::Router router_;
    backend::Mailbox &mailbox_;
    backend::PictureChecks pictureChecks_;
};
