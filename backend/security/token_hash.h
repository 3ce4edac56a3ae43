#pragma once

#include <QByteArray>
#include <QString>

namespace backend {

inline constexpr int tokenHashBytes = 32;

// What the back-end keeps of a bearer token: its SHA-256. A token is checked by comparing its
// digest with the one kept, so neither the state nor the file of kept sign-ins holds a token
// that could be used.
QByteArray tokenHash(const QString &token);

}  // namespace backend
