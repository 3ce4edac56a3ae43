#pragma once

#include <QFuture>
#include <QSslConfiguration>

namespace network {

// The TLS settings of every back-end request: the system's trusted CAs plus the deployment's
// extra CA file when one is configured. Certificate validation is never relaxed. Built once,
// on a worker thread (reading the system's CA store is file I/O).
QFuture<QSslConfiguration> tlsConfiguration();

}  // namespace network
