/*
 * Table tests of the authentication form rules. Each case wraps one rule call in a lambda and
 * compares its optional error text with a named message constant, where nullopt means the value is
 * accepted. A second table checks the boolean validity test used for pasted verification codes.
 */
#include "core/ui/widgets/form_fields/form_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace rules = FormRules;

namespace {

struct RuleCase
{
    const char *label;
    // The lambda lets rules taking one or two arguments share a single table.
    std::function<std::optional<QString>()> check;
    std::optional<QString> expected;
};

// The last failing rule of a field gives its text; an earlier failing one is replaced.
TEST(AuthenticationRulesTest, EachFieldShowsItsLastFailingRule)
{
    // The cases pin down how blanks count. " " passes the required rule, "  abcd  " meets the
    // 8-character minimum with its blanks, and "abcdefgh " differs from "abcdefgh", so the
    // confirmation is compared untrimmed.
    const RuleCase cases[] = {
        {"email empty", [] { return rules::emailError(""); }, rules::requiredField},
        {"email without domain point", [] { return rules::emailError("ab@cd"); }, rules::invalidEmail},
        {"email with a blank", [] { return rules::emailError("a b@cd.fr"); }, rules::invalidEmail},
        {"email valid", [] { return rules::emailError("amina.b+qcm@univ.dz"); }, std::nullopt},
        {"email upper case", [] { return rules::emailError("AMINA@UNIV.DZ"); }, std::nullopt},
        {"required empty", [] { return rules::requiredError(""); }, rules::requiredField},
        {"required one blank kept", [] { return rules::requiredError(" "); }, std::nullopt},
        {"password empty", [] { return rules::newPasswordError(""); }, rules::requiredField},
        {"password 7 characters", [] { return rules::newPasswordError("abcdefg"); }, rules::passwordTooShort},
        {"password 8 characters", [] { return rules::newPasswordError("abcdefgh"); }, std::nullopt},
        {"password 8 with blanks", [] { return rules::newPasswordError("  abcd  "); }, std::nullopt},
        {"confirmation empty", [] { return rules::confirmPasswordError("", "abcdefgh"); }, rules::requiredField},
        {"confirmation trailing blank", [] { return rules::confirmPasswordError("abcdefgh ", "abcdefgh"); },
         rules::passwordsDiffer},
        {"confirmation equal", [] { return rules::confirmPasswordError("abcdefgh", "abcdefgh"); }, std::nullopt},
        {"code empty", [] { return rules::verificationCodeError(""); }, rules::requiredField},
        {"code four letters", [] { return rules::verificationCodeError("abcd"); }, rules::numericOnly},
        {"code three digits", [] { return rules::verificationCodeError("123"); }, rules::codeLength},
        // Both the numeric and the length rule fail: the length rule comes last.
        {"code letters of length 3", [] { return rules::verificationCodeError("12a"); }, rules::codeLength},
        {"code four digits", [] { return rules::verificationCodeError("0427"); }, std::nullopt},
    };
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.check(), c.expected);
    }
}

// " 123" is valid while "123" is not, so the length counts the blank and reading the number
// accepts a leading blank. "12345" is too long and "12a4" does not read as a number.
TEST(AuthenticationRulesTest, PastedTextMustBeFourCharactersThatReadAsANumber)
{
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {
        {"0427", true}, {"12345", false}, {"123", false}, {"12a4", false}, {"", false}, {" 123", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rules::isVerificationCodeTextFieldValid(QString::fromUtf8(c.text)), c.valid);
    }
}

}  // namespace
