#pragma once

#include "backend/http/router.h"
#include "backend/state/backend_state.h"

#include <optional>

// The rules of e-mailed four-digit codes, shared by the sign-in and the profile routes.
namespace backend {

enum class CodeCheck { accepted, wrong, expired };

// The shortest password an account may have.
constexpr int minPasswordLength = 8;

// Checks a typed code without using it up; a code dies after too many wrong tries, so that
// four digits cannot be guessed.
CodeCheck checkCode(std::optional<IssuedCode> &code, const QString &typed);

// Counts the code e-mails of the recent window; true when the account has had too many
// ("confirmation_key_spam").
bool isCodeSpam(BackendAccount &account);

// The refusal of a typed password-reset code ("Invalid_Token", "ConfirmationKey_Expired");
// nothing when it is the account's live code, which stays usable.
std::optional<BackendReply> refuseResetCode(BackendAccount &account, const QString &typed);

// Sets a new password with the account's reset code, as the password reset before sign-in and
// the profile's password change do: the refusal of the code, then of the password
// ("passwords_not_identical", "password_too_short", "Same_Password"); nothing once the password
// is set and the code used up.
std::optional<BackendReply> setPasswordWithResetCode(BackendState &state, BackendAccount &account, const QString &code,
                                                     const QString &password, const QString &confirmPassword);

}  // namespace backend
