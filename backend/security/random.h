#pragma once

#include <QByteArray>
#include <QString>

namespace backend {

// Bytes from the system's cryptographic generator.
QByteArray randomBytes(int count);
// A bearer token: 32 random bytes, Base64url without padding.
QString newToken();
// A four-digit code, "0000" to "9999", all equally likely.
QString newFourDigitCode();

}  // namespace backend
