#pragma once

#include <QString>

// The application's e-mail address rule, shared by the client and the local back-end so that
// the back-end accepts every address the forms let through. Domain labels may hold inner
// hyphens ("univ-alger.dz"); the rest is the application's historical rule: no end anchor,
// first two domain labels only.
namespace emailrule {

bool isValidEmail(const QString &text);

}  // namespace emailrule
