// Sign-in calls: login, registration, e-mailed codes and password reset. They are made while
// nobody is signed in: an X-Key and no bearer token. Every refusal is an errorKey answer.
#include "backend/backend_context.h"
#include "backend/state/issued_codes.h"

#include "rules/email_rule.h"

#include <QRegularExpression>

namespace {

// The forms' own rule: every address they let through is accepted.
bool isValidEmail(const QString &email)
{
    // Delegates to the rule the forms use, so the server never refuses an address they accept.
    return emailrule::isValidEmail(email);
}

using backend::CodeCheck;
using backend::checkCode;

// The refusals shared by every call about an existing account, in the order they apply.
std::optional<BackendReply> refuseAccount(const BackendAccount *account)
{
    // The first failing check wins: an account both deleted and unauthorised is answered 403
    // account_deleted; nullopt lets the call go on.
    if (!account)
        return BackendReply::error(404, "user_not_found");
    if (account->deleted)
        return BackendReply::error(403, "account_deleted");
    if (!account->authorised)
        return BackendReply::error(401, "user_unauthorised");
    return std::nullopt;
}

BackendReply login(BackendContext &context, const BackendCall &call)
{
    const auto email = call.jsonText(QLatin1StringView("email"));
    const auto password = call.jsonText(QLatin1StringView("password"));
    if (!email || !password)
        return invalidRequest();
    // The hash is checked outside the lock: PBKDF2 is slow on purpose.
    std::optional<backend::PasswordHash> hash;
    QString accountId;
    // This lock lives only for the if statement: it is released before the slow hash check below.
    if (const auto locked = context.state(); const BackendAccount *account = locked->findByEmail(*email)) {
        hash = account->password;
        accountId = account->id;
    }
    // An unknown address and a wrong password get the same answer, so the reply does not tell
    // which one failed.
    const auto incorrect = BackendReply::error(401, "email_or_password_incorrect");
    if (!hash || !hash->matches(*password))
        return incorrect;

    const auto locked = context.state();
    // Looked up again by id under a new lock, since another call may have removed the account
    // while the hash was checked.
    BackendAccount *account = locked->findById(accountId);
    if (!account)
        return incorrect;
    if (account->deleted)
        return BackendReply::error(403, "account_deleted");
    if (!account->authorised)
        return BackendReply::error(401, "user_unauthorised");
    // The deleted, unauthorised and unconfirmed states are reached only after the password
    // matched.
    if (!account->emailConfirmed)
        return BackendReply::error(403, "email_not_confirmed");
    const QString token = locked->signIn(*account);
    return BackendReply::json({{QStringLiteral("token"), token},
                               {QStringLiteral("firstName"), account->firstName},
                               {QStringLiteral("lastName"), account->lastName},
                               {QStringLiteral("email"), account->email}});
}

BackendReply registration(BackendContext &context, const BackendCall &call)
{
    const auto firstName = call.jsonText(QLatin1StringView("firstName"));
    const auto lastName = call.jsonText(QLatin1StringView("lastName"));
    const auto email = call.jsonText(QLatin1StringView("email"));
    const auto password = call.jsonText(QLatin1StringView("password"));
    // Everything is validated before hashing, so a malformed request costs no PBKDF2 work.
    if (!firstName || !lastName || !email || !password || firstName->trimmed().isEmpty()
        || lastName->trimmed().isEmpty() || !isValidEmail(*email) || password->size() < backend::minPasswordLength)
        return invalidRequest();
    // The temporary lock ends with this statement; the hash is computed unlocked and the state
    // locked again afterwards.
    const int iterations = context.state()->passwordHashIterations;
    const auto hash = backend::PasswordHash::of(*password, iterations);

    const auto locked = context.state();
    // Only a live account blocks the address, with 409 telling whether its e-mail was confirmed.
    if (const BackendAccount *existing = locked->findByEmail(*email); existing && !existing->deleted)
        return BackendReply::error(409,
                                   existing->emailConfirmed ? "email_exist_confirmed" : "email_exist_not_confirmed");
    // A deleted account's address may be used again, for a new account that inherits nothing.
    if (const BackendAccount *existing = locked->findByEmail(*email))
        locked->forgetAccount(existing->id);
    BackendAccount account;
    account.email = *email;
    account.firstName = firstName->trimmed();
    account.lastName = lastName->trimmed();
    account.password = hash;
    // A new account starts with reduced access and a profile still to fill in.
    account.accountState = QStringLiteral("Evaluation");
    account.profileComplete = false;
    locked->addAccount(std::move(account));
    return BackendReply::ok();
}

// "/confirmationemail/{email}/sendemail" and "/resetpassword/{email}/sendemail".
BackendReply sendCode(BackendContext &context, const BackendCall &call, CodePurpose purpose)
{
    QString accountId;
    {
        // The lock is held only inside this block; context.sendCode runs after it is released,
        // given just the account id.
        const auto locked = context.state();
        BackendAccount *account = locked->findByEmail(call.param("email"));
        if (auto refusal = refuseAccount(account))
            return *refusal;
        // A confirmation code for an address already confirmed is refused 400, and a reset code
        // for an unconfirmed one 403.
        if (purpose == CodePurpose::confirmation && account->emailConfirmed)
            return BackendReply::error(400, "email_already_confirmed");
        if (purpose == CodePurpose::passwordReset && !account->emailConfirmed)
            return BackendReply::error(403, "email_not_confirmed");
        // Refused 429 when backend::isCodeSpam judges the account has asked for codes too often.
        if (backend::isCodeSpam(*account))
            return BackendReply::error(429, "confirmation_key_spam");
        accountId = account->id;
    }
    context.sendCode(accountId, purpose);
    return BackendReply::ok();
}

BackendReply confirmEmail(BackendContext &context, const BackendCall &call)
{
    // The e-mailed code arrives in the JSON field "token".
    const auto code = call.jsonText(QLatin1StringView("token"));
    if (!code)
        return invalidRequest();
    const auto locked = context.state();
    BackendAccount *account = locked->findByEmail(call.param("email"));
    if (auto refusal = refuseAccount(account))
        return *refusal;
    if (account->emailConfirmed)
        return BackendReply::error(400, "email_already_confirmed");
    // Every CodeCheck value is handled; only accepted falls through to confirm the address.
    switch (checkCode(account->confirmationCode, *code)) {
    case CodeCheck::wrong:
        return BackendReply::error(400, "wrong_confirmation_key");
    case CodeCheck::expired:
        return BackendReply::error(400, "ConfirmationKey_Expired");
    case CodeCheck::accepted:
        break;
    }
    account->emailConfirmed = true;
    // The code is dropped once used, so the same code cannot confirm the address twice.
    account->confirmationCode.reset();
    return BackendReply::ok();
}

// Checks a reset code without using it up: the new password comes with it next.
BackendReply validateResetCode(BackendContext &context, const BackendCall &call)
{
    const auto code = call.jsonText(QLatin1StringView("token"));
    if (!code)
        return invalidRequest();
    const auto locked = context.state();
    BackendAccount *account = locked->findByEmail(call.param("email"));
    if (auto refusal = refuseAccount(account))
        return *refusal;
    // Here the code is only checked; it stays valid for the resetPassword call that follows.
    if (auto refusal = backend::refuseResetCode(*account, *code))
        return *refusal;
    return BackendReply::ok();
}

BackendReply resetPassword(BackendContext &context, const BackendCall &call)
{
    const auto password = call.jsonText(QLatin1StringView("password"));
    const auto confirmPassword = call.jsonText(QLatin1StringView("confirmPassword"));
    // Unlike the other code calls, the address comes from the body rather than the path.
    const auto email = call.jsonText(QLatin1StringView("email"));
    const auto code = call.jsonText(QLatin1StringView("token"));
    if (!password || !confirmPassword || !email || !code)
        return invalidRequest();
    const auto locked = context.state();
    BackendAccount *account = locked->findByEmail(*email);
    if (auto refusal = refuseAccount(account))
        return *refusal;
    if (!account->emailConfirmed)
        return BackendReply::error(403, "email_not_confirmed");
    // Runs under the same lock as the checks above, and its refusal is returned unchanged.
    if (auto refusal = backend::setPasswordWithResetCode(*locked, *account, *code, *password, *confirmPassword))
        return *refusal;
    return BackendReply::ok();
}

}  // namespace

void registerAuthRoutes(BackendContext &context)
{
    // Every sign-in route uses Guard::xKey: an X-Key is needed, no bearer token.
    context.post("/authentication", Guard::xKey, context.bound(login));
    context.post("/registration", Guard::xKey, context.bound(registration));
    // The lambdas keep context by reference, so the context must outlive the routes they are
    // registered on.
    context.post("/confirmationemail/{email}/sendemail", Guard::xKey,
                 [&context](const BackendCall &call) { return sendCode(context, call, CodePurpose::confirmation); });
    context.post("/confirmationemail/{email}", Guard::xKey, context.bound(confirmEmail));
    context.post("/resetpassword/{email}/sendemail", Guard::xKey,
                 [&context](const BackendCall &call) { return sendCode(context, call, CodePurpose::passwordReset); });
    context.post("/resetpassword/{email}/validatetoken", Guard::xKey, context.bound(validateResetCode));
    context.post("/resetpassword", Guard::xKey, context.bound(resetPassword));
}
