#pragma once

#include <QList>
#include <QString>

#include <optional>

// The rules and texts of the profile screens, kept apart from the screens so that they can be
// checked on their own.
namespace ProfileRules {

// The one country with wilayas and faculties (exact text).
inline const QString algeria = QStringLiteral("Algérie");
// The level code meaning "no level set"; never offered, never loaded into the form.
inline const QString noLevel = QStringLiteral("ND");

// The label of a level code; "" for a code without one.
QString levelLabel(const QString &code);

// The flag of a country from the first two letters of its code (regional indicator symbols);
// "" when the code is shorter than two characters.
QString countryCodeToEmoji(const QString &code);

// True for a non-empty text made of the digits 0 to 9 only (no sign, blank or decimal point).
bool isDigitsOnly(const QString &text);

// A phone number: required, and a number as StringExtensions::isNumeric reads one (so a leading
// "+" passes). The text of the last failing rule, or nothing.
std::optional<QString> phoneNumberError(const QString &phone);
// A verification code: required, digits only, 4 characters (the last failing rule's text).
std::optional<QString> verificationCodeError(const QString &code);

// The names of `names` that hold `search`, ignoring case but not accents, in their order; an
// empty search keeps them all. Gives the indexes of the kept names.
QList<int> filterByName(const QList<QString> &names, const QString &search);

// The warning-time stepper, from 0 to 600 seconds by tens.
constexpr int warningTimeStep = 10;
constexpr int maxWarningTime = 600;
inline bool canDecreaseWarningTime(int value)
{
    return value > 0;
}
inline bool canIncreaseWarningTime(int value)
{
    return value < maxWarningTime;
}
// The value after "Moins 10" (unchanged when the button is disabled).
int decreasedWarningTime(int value);
// The value after "Plus 10" (unchanged when the button is disabled).
int increasedWarningTime(int value);

}  // namespace ProfileRules
