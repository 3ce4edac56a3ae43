/*
 * Registers routes with the router, checks bearer tokens and issues e-mailed codes. Each
 * registration helper forwards to add(). authenticate() and sendCode() both read the state under
 * its lock, and sendCode() sends its mail only after that lock is released.
 */
#include "backend/backend_context.h"

#include "backend/security/random.h"

namespace {
// How long an e-mailed code stays good.
constexpr qint64 codeLifetimeSecs = 15 * 60;
}  // namespace

void BackendContext::get(std::string pattern, Guard guard, BackendHandler handler)
{
    add(BackendMethod::get, std::move(pattern), guard, std::move(handler));
}

void BackendContext::post(std::string pattern, Guard guard, BackendHandler handler)
{
    add(BackendMethod::post, std::move(pattern), guard, std::move(handler));
}

void BackendContext::put(std::string pattern, Guard guard, BackendHandler handler)
{
    add(BackendMethod::put, std::move(pattern), guard, std::move(handler));
}

void BackendContext::del(std::string pattern, Guard guard, BackendHandler handler)
{
    add(BackendMethod::del, std::move(pattern), guard, std::move(handler));
}

void BackendContext::upload(std::string pattern, Guard guard, BackendHandler handler)
{
    // An upload is registered as a POST, with the flag that lets its body be large.
    add(BackendMethod::post, std::move(pattern), guard, std::move(handler), true);
}

void BackendContext::add(BackendMethod method, std::string pattern, Guard guard, BackendHandler handler, bool upload)
{
    router_.add({method, std::move(pattern), guard, std::move(handler), upload});
}

std::optional<QString> BackendContext::authenticate(const std::optional<std::string> &authorization)
{
    constexpr std::string_view scheme = "Bearer ";
    // The value must start with "Bearer " and have at least one character after it, so "Bearer "
    // alone gives nullopt.
    if (!authorization || authorization->size() <= scheme.size() || authorization->rfind(scheme, 0) != 0)
        return std::nullopt;
    const QString token = QString::fromStdString(authorization->substr(scheme.size()));
    const auto locked = state();
    const BackendAccount *account = locked->findByToken(token);
    if (!account || account->deleted || !account->authorised)
        return std::nullopt;
    return account->id;
}

void BackendContext::sendCode(const QString &accountId, CodePurpose purpose)
{
    CodeMail mail;
    {
        const auto locked = state();
        BackendAccount *account = locked->findById(accountId);
        // An unknown id gets no code and no mail.
        if (!account)
            return;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // This replaces any earlier code of the same purpose, which then expires 900 seconds from
        // now.
        account->code(purpose) = IssuedCode{backend::newFourDigitCode(), now.addSecs(codeLifetimeSecs)};
        account->codeRequests.append(now);
        mail = {account->email, account->firstName, purpose, account->code(purpose)->code};
    }
    // Sent from the copy taken under the lock, after the lock is released.
    mailbox_.send(mail);
}
