/*
 * Checks an e-mail address against one pattern that is built once and reused on every call.
 */
#include "rules/email_rule.h"

#include <QRegularExpression>

namespace emailrule {

bool isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+(?:-+[a-zA-Z0-9]+)*\\.[a-zA-Z]+"));
    return pattern.match(text).hasMatch();
}

}  // namespace emailrule
