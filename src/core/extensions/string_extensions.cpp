/*
 * Backs the text helpers: e-mail validity delegates to the shared address rule, the numeric test
 * runs one cached regular expression on the trimmed text, and the QML singleton forwards to the
 * free functions.
 */
#include "core/extensions/string_extensions.h"

#include "rules/email_rule.h"

#include <QRegularExpression>

namespace StringExtensions {

bool isEqual(const std::optional<QString> &text, const std::optional<QString> &other)
{
    // std::optional's equality compares engagement first, then the values.
    return text == other;
}

bool isValidEmail(const QString &text)
{
    return emailrule::isValidEmail(text);
}

QString capitalizeFirstLetter(const QString &text)
{
    return text.left(1).toUpper() + text.mid(1);
}

bool isNumeric(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:0[xX][0-9a-fA-F]+|(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?|NaN|Infinity)$"));
    return number.match(text.trimmed()).hasMatch();
}

}  // namespace StringExtensions

QString StringExtensionsQml::capitalizeFirstLetter(const QString &text) const
{
    return StringExtensions::capitalizeFirstLetter(text);
}
