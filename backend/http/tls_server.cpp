#include "backend/http/tls_server.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace backend {
namespace {

constexpr std::string_view headEnd = "\r\n\r\n";
constexpr int pollSliceMs = 50;

// A client that gave up makes our writes fail with EPIPE; on a worker thread that must not
// raise SIGPIPE, which would end the whole process.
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

bool pollSocket(int socket, short events, int timeoutMs)
{
    pollfd fd{socket, events, 0};
    return ::poll(&fd, 1, timeoutMs) > 0 && (fd.revents & events);
}

void addressOf(const sockaddr_storage &address, std::string &ip, int &port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto &in = reinterpret_cast<const sockaddr_in &>(address);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto &in6 = reinterpret_cast<const sockaddr_in6 &>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    ip = text;
}

// The stream httplib reads requests from and writes answers to: TLS over the connection's
// socket, recording what is read. httplib reads the head byte by byte and the body by its
// length, so the record of one request never holds bytes of the next.
class RecordingTlsStream : public httplib::Stream
{
public:
    RecordingTlsStream(TlsConnection &connection, size_t maxRequestBytes)
        : connection_(connection), maxRequestBytes_(maxRequestBytes)
    {
    }

    bool is_readable() const override
    {
        return SSL_pending(connection_.ssl()) > 0
               || pollSocket(connection_.socket(), POLLIN, readTimeoutMs);
    }
    bool is_writable() const override
    {
        return !connection_.isDropped() && pollSocket(connection_.socket(), POLLOUT, readTimeoutMs);
    }
    ssize_t read(char *ptr, size_t size) override
    {
        if (connection_.isDropped() || connection_.receivedSize() >= maxRequestBytes_)
            return -1;
        size = std::min(size, maxRequestBytes_ - connection_.receivedSize());
        const int n = SSL_read(connection_.ssl(), ptr, static_cast<int>(size));
        if (n > 0) {
            connection_.record(ptr, static_cast<size_t>(n));
            return n;
        }
        return SSL_get_error(connection_.ssl(), n) == SSL_ERROR_ZERO_RETURN ? 0 : -1;
    }
    ssize_t write(const char *ptr, size_t size) override
    {
        if (connection_.isDropped())
            return -1;
        const int n = SSL_write(connection_.ssl(), ptr, static_cast<int>(size));
        return n > 0 ? n : -1;
    }
    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getpeername(connection_.socket(), reinterpret_cast<sockaddr *>(&address), &length) == 0)
            addressOf(address, ip, port);
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(connection_.socket(), reinterpret_cast<sockaddr *>(&address), &length) == 0)
            addressOf(address, ip, port);
    }
    socket_t socket() const override { return connection_.socket(); }

private:
    static constexpr int readTimeoutMs = 5000;
    TlsConnection &connection_;
    size_t maxRequestBytes_;
};

}  // namespace

std::string_view TlsConnection::requestHead() const
{
    const std::string_view all(received_);
    const auto end = all.find(headEnd);
    return end == std::string_view::npos ? all : all.substr(0, end + headEnd.size());
}

std::string_view TlsConnection::requestTail() const
{
    return std::string_view(received_).substr(requestHead().size());
}

void TlsConnection::drop()
{
    dropped_ = true;
    ::shutdown(socket_, SHUT_RDWR);
}

bool TlsConnection::peerHasHungUp() const
{
    pollfd fd{socket_, POLLRDHUP, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

TlsServer::TlsServer(const std::string &certFile, const std::string &keyFile)
    : httplib::SSLServer(certFile.c_str(), keyFile.c_str())
{
}

TlsConnection &TlsServer::connectionOf(const httplib::Request &request)
{
    return *static_cast<TlsConnection *>(SSL_get_app_data(request.ssl));
}

void TlsServer::record(TlsConnection &connection) const
{
    if (recorder_ && connection.markRecorded())
        recorder_(connection);
}

bool TlsServer::waitForNextRequest(const TlsConnection &connection) const
{
    if (SSL_pending(connection.ssl()) > 0)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    while (svr_sock_ != INVALID_SOCKET && std::chrono::steady_clock::now() < deadline) {
        if (pollSocket(connection.socket(), POLLIN, pollSliceMs))
            return true;
    }
    return false;
}

void TlsServer::setListenBacklog(int backlog)
{
    // listen() again on a listening socket only changes its backlog.
    if (svr_sock_ != INVALID_SOCKET)
        ::listen(svr_sock_, backlog);
}

bool TlsServer::process_and_close_socket(socket_t sock)
{
    blockSigpipeOnThisThread();
    // Answers go out at once: without this, the second TLS record of an answer waits for the
    // client's delayed acknowledgement (about 40 ms on each kept-alive request).
    const int noDelay = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    SSL *ssl = SSL_new(ssl_context());
    bool served = false;
    if (ssl && SSL_set_fd(ssl, sock) == 1 && SSL_accept(ssl) == 1) {
        TlsConnection connection(ssl, sock);
        SSL_set_app_data(ssl, &connection);
        RecordingTlsStream stream(connection, maxRequestBytes_);
        for (size_t left = keep_alive_max_count_; left > 0 && waitForNextRequest(connection); --left) {
            connection.beginRequest();
            bool closed = false;
            served = process_request(stream, left == 1, closed, [ssl](httplib::Request &request) {
                request.ssl = ssl;
                // A request with neither length nor chunked coding has no body; httplib would
                // wait for the connection to close instead.
                if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding"))
                    request.set_header("Content-Length", "0");
            });
            if (!connection.requestHead().empty())
                record(connection);
            if (!served || closed || connection.isDropped())
                break;
        }
        if (!connection.isDropped())
            SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

}  // namespace backend
