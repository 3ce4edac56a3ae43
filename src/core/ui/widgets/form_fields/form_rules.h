#pragma once

#include <QString>

#include <optional>

// The rules and texts of the forms (sign-in, password change, profile). Each gives the text of
// the last of its field's rules that fails (a later failing rule replaces an earlier one's
// text), or nothing when all pass.
namespace FormRules {

inline const QString requiredField = QStringLiteral("* Champ obligatoire");
inline const QString invalidEmail = QStringLiteral("* Email non valide");
inline const QString passwordTooShort = QStringLiteral("* Mot de passe doit être d'au moins 8 caractères");
inline const QString passwordsDiffer = QStringLiteral("* Les deux mots de passe doivent être identiques");
inline const QString codeLength = QStringLiteral("* Code de vérification doit avoir 4 caractères");
inline const QString numericOnly = QStringLiteral("* Valeur numérique seulement");

constexpr int minPasswordLength = 8;
constexpr int verificationCodeLength = 4;

// Empty; not a valid address.
std::optional<QString> emailError(const QString &email);
// Empty.
std::optional<QString> requiredError(const QString &text);
// Empty; shorter than 8 UTF-16 code units (blanks count: passwords are never trimmed).
std::optional<QString> newPasswordError(const QString &password);
// Empty; not equal to the password.
std::optional<QString> confirmPasswordError(const QString &confirmation, const QString &password);
// Empty; not numeric; not 4 characters long.
std::optional<QString> verificationCodeError(const QString &code);

// Whether a pasted text may go into the code cells: 4 characters that read as a number.
bool isVerificationCodeTextFieldValid(const QString &text);

}  // namespace FormRules
