/*
 * Checks form values against their rules: each function lists its rules in order and returns the
 * text of the last one that fails. The rules after the emptiness rule test only a non-empty value,
 * so an empty value always gives the required-field text alone.
 */
#include "core/ui/widgets/form_fields/form_rules.h"

#include "core/extensions/string_extensions.h"

#include <initializer_list>

namespace FormRules {

namespace {

struct Rule
{
    bool fails;
    // Refers to the text without copying it; the text is copied only into the result of a rule
    // that fails.
    const QString &text;
};

std::optional<QString> lastFailing(std::initializer_list<Rule> rules)
{
    std::optional<QString> error;
    for (const Rule &rule : rules) {
        // A failing rule overwrites the text of an earlier failing one, so a rule's place in the
        // list sets its priority.
        if (rule.fails)
            error = rule.text;
    }
    return error;
}

}  // namespace

std::optional<QString> emailError(const QString &email)
{
    return lastFailing({
        {email.isEmpty(), requiredField},
        {!email.isEmpty() && !StringExtensions::isValidEmail(email), invalidEmail},
    });
}

std::optional<QString> requiredError(const QString &text)
{
    return lastFailing({{text.isEmpty(), requiredField}});
}

std::optional<QString> newPasswordError(const QString &password)
{
    return lastFailing({
        {password.isEmpty(), requiredField},
        {!password.isEmpty() && password.size() < minPasswordLength, passwordTooShort},
    });
}

std::optional<QString> confirmPasswordError(const QString &confirmation, const QString &password)
{
    return lastFailing({
        {confirmation.isEmpty(), requiredField},
        {!confirmation.isEmpty() && confirmation != password, passwordsDiffer},
    });
}

std::optional<QString> verificationCodeError(const QString &code)
{
    // A code "12a" fails both of these rules; the length rule comes last, so its text is the one
    // shown.
    return lastFailing({
        {code.isEmpty(), requiredField},
        {!code.isEmpty() && !StringExtensions::isNumeric(code), numericOnly},
        {!code.isEmpty() && code.size() != verificationCodeLength, codeLength},
    });
}

bool isVerificationCodeTextFieldValid(const QString &text)
{
    // There is no emptiness rule here: an empty text has size 0 and fails the length test.
    return text.size() == verificationCodeLength && StringExtensions::isNumeric(text);
}

}  // namespace FormRules
