/*
 * Applies the rules of e-mailed codes. checkCode compares a typed code with an issued one and
 * counts wrong tries. isCodeSpam trims and counts an account's recent code e-mails.
 * refuseResetCode turns a check into an error reply, which setPasswordWithResetCode returns before
 * it looks at the password at all.
 */
#include "backend/state/issued_codes.h"

namespace backend {

namespace {
// At most this many code e-mails per account within the window.
constexpr int maxCodeMailsPerWindow = 5;
// Ten minutes.
constexpr qint64 codeMailWindowSecs = 10 * 60;
constexpr int maxWrongAttempts = 5;
}  // namespace

CodeCheck checkCode(std::optional<IssuedCode> &code, const QString &typed)
{
    if (!code)
        return CodeCheck::wrong;
    // An expired code is answered as expired but left in place.
    if (QDateTime::currentDateTimeUtc() > code->expiresAt)
        return CodeCheck::expired;
    if (code->code != typed) {
        // For example, the fifth wrong try raises the count to 5 and drops the code, so later
        // tries answer wrong even with the right digits.
        if (++code->wrongAttempts >= maxWrongAttempts)
            code.reset();
        return CodeCheck::wrong;
    }
    return CodeCheck::accepted;
}

bool isCodeSpam(BackendAccount &account)
{
    const QDateTime windowStart = QDateTime::currentDateTimeUtc().addSecs(-codeMailWindowSecs);
    // Entries older than the window are removed from the account itself; this does not record the
    // current request.
    account.codeRequests.removeIf([&](const QDateTime &sent) { return sent < windowStart; });
    // For example, five e-mails sent within the last ten minutes make any further request spam.
    return account.codeRequests.size() >= maxCodeMailsPerWindow;
}

std::optional<BackendReply> refuseResetCode(BackendAccount &account, const QString &typed)
{
    switch (checkCode(account.resetCode, typed)) {
    case CodeCheck::wrong:
        return BackendReply::error(400, "Invalid_Token");
    case CodeCheck::expired:
        return BackendReply::error(400, "ConfirmationKey_Expired");
    case CodeCheck::accepted:
        break;
    }
    return std::nullopt;
}

std::optional<BackendReply> setPasswordWithResetCode(BackendState &state, BackendAccount &account, const QString &code,
                                                     const QString &password, const QString &confirmPassword)
{
    if (auto refusal = refuseResetCode(account, code))
        return refusal;
    if (password != confirmPassword)
        return BackendReply::error(400, "passwords_not_identical");
    if (password.size() < minPasswordLength)
        return BackendReply::error(400, "password_too_short");
    // Refused when the new password matches the current one.
    if (account.password.matches(password))
        return BackendReply::error(400, "Same_Password");
    account.password = PasswordHash::of(password, state.passwordHashIterations);
    // The code is used up only once the password is set; a refused password leaves it usable.
    account.resetCode.reset();
    return std::nullopt;
}

}  // namespace backend
