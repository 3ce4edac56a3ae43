#pragma once

#include <QFuture>
#include <QSslConfiguration>

namespace network {

// The TLS settings of every back-end request: the system's trusted CAs plus the deployment's
// extra CA file when one is configured. Certificate validation is never relaxed. Built once, on
// a worker thread (reading and parsing the system's CA store is the largest piece of work of the
// start), from the first call on; every request awaits them before it is sent.
QFuture<QSslConfiguration> tlsConfiguration();
// Whether the settings have been asked for yet (their reading has begun).
bool isTlsConfigurationRequested();
// Tests whose peer only the extra CA vouches for leave the system's CAs out: parsing the whole
// store is most of the cost of a test process's first request. Called before the first request.
void leaveOutSystemCasForTesting(bool leftOut);

}  // namespace network
