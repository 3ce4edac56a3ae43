/*
 * Parameterised and table tests for the string helpers: email validation anchored at the start of
 * the text, numeric reading, upper-casing of the first character, and equality of optional strings
 * where absent equals only absent. Each table pairs an input text with the expected answer.
 */
#include "core/extensions/string_extensions.h"

#include <gtest/gtest.h>

namespace {

struct TextCase
{
    const char *text;
    bool expected;
};

// Found by argument-dependent lookup, it makes failure messages show the input text in quotes
// instead of raw struct bytes.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

// Instances are named by index because the texts contain characters such as '@', '.' and spaces
// that are not allowed in test names.
std::string caseName(const testing::TestParamInfo<TextCase> &info)
{
    return "case" + std::to_string(info.index);
}

class IsValidEmail : public testing::TestWithParam<TextCase>
{};

TEST_P(IsValidEmail, MatchesThePatternAtTheStart)
{
    EXPECT_EQ(StringExtensions::isValidEmail(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// The cases pin down the rules: trailing text after a valid address is accepted, a leading space
// is not, and a domain label may hold inner hyphens but may not start or end with one.
INSTANTIATE_TEST_SUITE_P(Addresses, IsValidEmail,
                         testing::Values(TextCase{"jean.dupont42@gmail.com", true}, TextCase{"a@b.c", true},
                                         TextCase{"jean@gmailcom", false}, TextCase{"jean dupont@gmail.com", false},
                                         TextCase{"name@univ-alger.dz", true},  // hyphen inside a label
                                         TextCase{"name@a-b-c.dz", true}, TextCase{"name@-alger.dz", false},
                                         TextCase{"name@alger-.dz", false},
                                         TextCase{"name@mail.univ-alger.dz", true},  // first two labels decide
                                         TextCase{"name@mail.univ.dz", true}, TextCase{"name@gmail.com and more", true},
                                         TextCase{"JEAN@GMAIL.COM", true}, TextCase{"j+tag,x/y-z@gmail.com", true},
                                         TextCase{" jean@gmail.com", false}, TextCase{"jean@gmail.", false},
                                         TextCase{"@gmail.com", false}, TextCase{"", false}),
                         caseName);

class IsNumeric : public testing::TestWithParam<TextCase>
{};

TEST_P(IsNumeric, ReadsAsANumber)
{
    EXPECT_EQ(StringExtensions::isNumeric(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// Surrounding spaces are tolerated, and signs, fractions without a leading digit, exponents,
// hexadecimal, NaN and Infinity all count; empty or blank text, "0x", a comma decimal and inner
// spaces do not.
INSTANTIATE_TEST_SUITE_P(Texts, IsNumeric,
                         testing::Values(TextCase{"1234", true}, TextCase{"  12 ", true}, TextCase{"-42", true},
                                         TextCase{"3.14", true}, TextCase{"1e10", true}, TextCase{"0x1F", true},
                                         TextCase{".5", true}, TextCase{"+7", true}, TextCase{"NaN", true},
                                         TextCase{"-Infinity", true}, TextCase{"", false}, TextCase{"   ", false},
                                         TextCase{"12a", false}, TextCase{"1 2", false}, TextCase{"0x", false},
                                         TextCase{"e5", false}, TextCase{"1,5", false}),
                         caseName);

TEST(CapitalizeFirstLetter, UpperCasesOnlyTheFirstCharacter)
{
    // Only the first character changes; the rest is kept, so "bONJOUR" gives "BONJOUR". Accented
    // letters are upper-cased, a leading digit is left as it is, and the empty text stays empty.
    const std::pair<const char *, const char *> cases[] = {
        {"cardiologie", "Cardiologie"}, {"écho", "Écho"}, {"Déjà", "Déjà"},       {"a", "A"},
        {"1er cours", "1er cours"},     {"", ""},         {"bONJOUR", "BONJOUR"},
    };
    for (const auto &[input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(StringExtensions::capitalizeFirstLetter(QString::fromUtf8(input)), QString::fromUtf8(expected));
    }
}

TEST(IsEqual, AbsentEqualsOnlyAbsent)
{
    using StringExtensions::isEqual;
    // An absent value differs even from a null or empty QString, and comparison is case-sensitive.
    const std::optional<QString> absent;
    EXPECT_TRUE(isEqual(absent, absent));
    EXPECT_FALSE(isEqual(absent, QString()));
    EXPECT_FALSE(isEqual(QStringLiteral(""), absent));
    EXPECT_TRUE(isEqual(QStringLiteral("Valide"), QStringLiteral("Valide")));
    EXPECT_FALSE(isEqual(QStringLiteral("Valide"), QStringLiteral("valide")));
}

}  // namespace
