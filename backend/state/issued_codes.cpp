#include "backend/state/issued_codes.h"

namespace backend {

namespace {
// At most this many code e-mails per account within the window.
constexpr int maxCodeMailsPerWindow = 5;
constexpr qint64 codeMailWindowSecs = 10 * 60;
constexpr int maxWrongAttempts = 5;
}  // namespace

CodeCheck checkCode(std::optional<IssuedCode> &code, const QString &typed)
{
    if (!code)
        return CodeCheck::wrong;
    if (QDateTime::currentDateTimeUtc() > code->expiresAt)
        return CodeCheck::expired;
    if (code->code != typed) {
        if (++code->wrongAttempts >= maxWrongAttempts)
            code.reset();
        return CodeCheck::wrong;
    }
    return CodeCheck::accepted;
}

bool isCodeSpam(BackendAccount &account)
{
    const QDateTime windowStart = QDateTime::currentDateTimeUtc().addSecs(-codeMailWindowSecs);
    account.codeRequests.removeIf([&](const QDateTime &sent) { return sent < windowStart; });
    return account.codeRequests.size() >= maxCodeMailsPerWindow;
}

}  // namespace backend
