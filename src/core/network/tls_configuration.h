#pragma once

#include <QSslConfiguration>

namespace network {

// The TLS settings of every back-end request: the system's trusted CAs plus the deployment's
// extra CA file when one is configured. Certificate validation is never relaxed.
QSslConfiguration tlsConfiguration();

}  // namespace network
