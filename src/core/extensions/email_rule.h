#pragma once

#include <QRegularExpression>
#include <QString>

// The application's e-mail address rule, shared by the client and the local back-end so that
// the back-end accepts every address the forms let through. Domain labels may hold inner
// hyphens ("univ-alger.dz"); the rest is the application's historical rule: no end anchor,
// first two domain labels only.
namespace emailrule {

inline bool isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+(?:-+[a-zA-Z0-9]+)*\\.[a-zA-Z]+"));
    return pattern.match(text).hasMatch();
}

}  // namespace emailrule
