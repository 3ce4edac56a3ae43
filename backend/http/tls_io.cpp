#include "backend/http/tls_io.h"

#include <openssl/err.h>

#include <signal.h>

#include <algorithm>
#include <climits>

namespace backend {
namespace {

// What a call that returned `result` asks for next; called right after it, on its thread.
TlsStep stepAfter(SSL *ssl, int result)
{
    if (result > 0)
        return {TlsStep::done, size_t(result)};
    TlsStep step;
    switch (SSL_get_error(ssl, result)) {
    case SSL_ERROR_WANT_READ:
        step.outcome = TlsStep::wantRead;
        break;
    case SSL_ERROR_WANT_WRITE:
        step.outcome = TlsStep::wantWrite;
        break;
    default:
        // The close notice (SSL_ERROR_ZERO_RETURN), a close without one or a broken session
        // (SSL_ERROR_SYSCALL, SSL_ERROR_SSL): its errors go with it.
        ERR_clear_error();
        break;
    }
    return step;
}

int clamped(size_t size)
{
    return int(std::min<size_t>(size, INT_MAX));
}

}  // namespace

TlsStep tlsHandshake(SSL *ssl)
{
    ERR_clear_error();
    const int result = SSL_do_handshake(ssl);
    return result == 1 ? TlsStep{TlsStep::done, 0} : stepAfter(ssl, result);
}

TlsStep tlsRead(SSL *ssl, char *buffer, size_t size)
{
    ERR_clear_error();
    return stepAfter(ssl, SSL_read(ssl, buffer, clamped(size)));
}

TlsStep tlsWrite(SSL *ssl, const char *bytes, size_t size)
{
    ERR_clear_error();
    return stepAfter(ssl, SSL_write(ssl, bytes, clamped(size)));
}

void tlsShutdown(SSL *ssl)
{
    ERR_clear_error();
    SSL_shutdown(ssl);
    ERR_clear_error();
}

void blockSigpipeOnThisThread()
{
    thread_local bool blocked = false;
    if (blocked)
        return;
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    blocked = true;
}

}  // namespace backend
