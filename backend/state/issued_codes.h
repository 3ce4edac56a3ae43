#pragma once

#include "backend/state/backend_state.h"

#include <optional>

// The rules of e-mailed four-digit codes, shared by the sign-in and the profile routes.
namespace backend {

enum class CodeCheck { accepted, wrong, expired };

// Checks a typed code without using it up; a code dies after too many wrong tries, so that
// four digits cannot be guessed.
CodeCheck checkCode(std::optional<IssuedCode> &code, const QString &typed);

// Counts the code e-mails of the recent window; true when the account has had too many
// ("confirmation_key_spam").
bool isCodeSpam(BackendAccount &account);

}  // namespace backend
