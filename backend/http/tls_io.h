#pragma once

#include <openssl/ssl.h>

#include <cstddef>

namespace backend {

// One step of a TLS session on a non-blocking socket, read the way OpenSSL asks to be read.
// OpenSSL keeps its errors in a queue of the calling thread, and SSL_get_error reads that queue
// before anything else: an error that another connection left on this thread would read as this
// connection's failure. So each call starts from an empty queue and is read at once, and a
// failure leaves the queue empty behind it.
struct TlsStep
{
    enum Outcome {
        done,       // the step went through: `bytes` were read or written (the handshake: none)
        wantRead,   // the socket must be readable before the step can go on
        wantWrite,  // the socket must be writable before the step can go on
        closed,     // the peer has closed the session, cleanly or not, or it is broken
    };
    Outcome outcome = closed;
    size_t bytes = 0;
};

TlsStep tlsHandshake(SSL *ssl);
TlsStep tlsRead(SSL *ssl, char *buffer, size_t size);
TlsStep tlsWrite(SSL *ssl, const char *bytes, size_t size);
// Sends our close notice without waiting for the peer's.
void tlsShutdown(SSL *ssl);

// A client that gave up makes our writes fail with EPIPE; on a thread that writes to clients
// that must not raise SIGPIPE, which would end the whole process.
void blockSigpipeOnThisThread();

}  // namespace backend
