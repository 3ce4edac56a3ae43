#pragma once

#include <QString>

namespace xkey {

// Decrypts an X-Key header value with the deployment's key and IV; empty when it cannot.
QString decrypt(const QString &value);

}  // namespace xkey
