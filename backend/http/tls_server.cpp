#include "backend/http/tls_server.h"

#include "backend/http/request_framing.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace backend {
namespace {

constexpr std::string_view headEnd = "\r\n\r\n";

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

void setBlocking(int socket, bool blocking)
{
    const int flags = ::fcntl(socket, F_GETFL, 0);
    ::fcntl(socket, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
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

// The stream httplib serves one request on: the request's bytes, read whole beforehand, and the
// connection's TLS session for the answer, written within the write time-out.
class BufferedRequestStream : public httplib::Stream
{
public:
    BufferedRequestStream(TlsConnection &connection, std::string_view request, std::chrono::milliseconds writeTimeout)
        : connection_(connection), request_(request), writeTimeoutMs_(int(writeTimeout.count()))
    {
    }

    bool is_readable() const override { return !request_.empty(); }
    bool is_writable() const override
    {
        return !connection_.isDropped() && pollSocket(connection_.socket(), POLLOUT, writeTimeoutMs_);
    }
    ssize_t read(char *ptr, size_t size) override
    {
        if (connection_.isDropped())
            return -1;
        size = std::min(size, request_.size());
        std::copy_n(request_.data(), size, ptr);
        request_.remove_prefix(size);
        return ssize_t(size);
    }
    ssize_t write(const char *ptr, size_t size) override
    {
        // The socket does not block: the answer goes out as fast as the client takes it, within
        // the write time-out for each wait.
        SSL *ssl = connection_.ssl();
        while (!connection_.isDropped()) {
            const int n = SSL_write(ssl, ptr, static_cast<int>(size));
            if (n > 0)
                return n;
            const int error = SSL_get_error(ssl, n);
            const short awaited = error == SSL_ERROR_WANT_WRITE ? POLLOUT : error == SSL_ERROR_WANT_READ ? POLLIN : 0;
            if (!awaited || !pollSocket(connection_.socket(), awaited, writeTimeoutMs_))
                return -1;
        }
        return -1;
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
    TlsConnection &connection_;
    std::string_view request_;
    int writeTimeoutMs_;
};

// httplib's time-outs (seconds and microseconds) as a poll's milliseconds.
std::chrono::milliseconds milliseconds(time_t seconds, time_t microseconds)
{
    return std::chrono::milliseconds(
        std::min<int64_t>(int64_t(seconds) * 1000 + int64_t(microseconds) / 1000, std::numeric_limits<int>::max()));
}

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

// One client connection from its acceptance to its close.
struct TlsServer::Connection
{
    using Clock = std::chrono::steady_clock;

    Connection(SSL *ssl, int socket, Clock::time_point handshakeDeadline, size_t requests)
        : tls(ssl, socket), deadline(handshakeDeadline), requestsLeft(requests)
    {
    }

    TlsConnection tls;
    bool secured = false;  // the handshake is done
    // The end of the step under way: the handshake, the request begun, or the wait for one.
    Clock::time_point deadline;
    size_t requestsLeft;
    // What the client has sent and no request served yet: the start of the next request(s).
    std::string incoming;
    // The client has closed its side: the requests it sent whole are still answered.
    bool clientDone = false;
    // Where it waits in the waiting room's deadlines, while it waits there.
    std::multimap<std::chrono::steady_clock::time_point, Connection *>::iterator waiting;

    // Closes the socket, after a TLS close notice when the connection was secured and kept. The
    // notice is not waited for: a client that reads nothing never holds the closing thread.
    static void close(Connection *connection)
    {
        SSL *ssl = connection->tls.ssl();
        if (connection->secured && !connection->tls.isDropped()) {
            setBlocking(connection->tls.socket(), false);
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        ::shutdown(connection->tls.socket(), SHUT_RDWR);
        ::close(connection->tls.socket());
        delete connection;
    }
};

// The connections that wait for their client: one thread watches them all (epoll) and hands
// each one over as soon as it can go on, or closes it when its time is up.
class TlsServer::WaitingRoom
{
public:
    using Clock = std::chrono::steady_clock;

    explicit WaitingRoom(std::function<void(Connection *)> ready)
        : ready_(std::move(ready)), epoll_(::epoll_create1(EPOLL_CLOEXEC)),
          wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        if (epoll_ < 0 || wake_ < 0)
            throw std::runtime_error("cannot watch connections");
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = nullptr;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
        thread_ = std::thread([this] { run(); });
    }

    ~WaitingRoom()
    {
        stop();
        ::close(wake_);
        ::close(epoll_);
    }

    // Waits for `events` (EPOLLIN, EPOLLOUT) on the connection until `deadline`; false when the
    // room is closed or cannot watch it (the caller keeps the connection).
    bool park(Connection *connection, uint32_t events, Clock::time_point deadline)
    {
        std::lock_guard lock(mutex_);
        if (stopped_)
            return false;
        epoll_event event{};
        event.events = events | EPOLLRDHUP | EPOLLONESHOT;
        event.data.ptr = connection;
        if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, connection->tls.socket(), &event) != 0)
            return false;
        // The thread sleeps until the earliest deadline: wake it for an earlier one.
        if (deadlines_.empty() || deadline < deadlines_.begin()->first)
            wakeUp();
        connection->waiting = deadlines_.emplace(deadline, connection);
        return true;
    }

    // Closes every waiting connection and ends the thread. Idempotent.
    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
            wakeUp();
        }
        if (thread_.joinable())
            thread_.join();
    }

private:
    void wakeUp() const
    {
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
    }

    // Under the lock: takes the connection out of the room.
    void leave(Connection *connection)
    {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection->tls.socket(), nullptr);
        deadlines_.erase(connection->waiting);
    }

    void run()
    {
        blockSigpipeOnThisThread();
        constexpr int maxEvents = 64;
        epoll_event events[maxEvents];
        std::vector<Connection *> goOn;
        std::vector<Connection *> timedOut;
        for (;;) {
            int timeoutMs = 1000;
            {
                std::lock_guard lock(mutex_);
                if (stopped_)
                    break;
                if (!deadlines_.empty()) {
                    const auto left = deadlines_.begin()->first - Clock::now();
                    timeoutMs = int(
                        std::clamp<int64_t>(std::chrono::ceil<std::chrono::milliseconds>(left).count(), 0, timeoutMs));
                }
            }
            const int count = ::epoll_wait(epoll_, events, maxEvents, timeoutMs);
            {
                std::lock_guard lock(mutex_);
                for (int i = 0; i < count; ++i) {
                    if (!events[i].data.ptr) {
                        uint64_t value = 0;
                        [[maybe_unused]] const auto read = ::read(wake_, &value, sizeof value);
                        continue;
                    }
                    auto *connection = static_cast<Connection *>(events[i].data.ptr);
                    leave(connection);
                    goOn.push_back(connection);
                }
                const auto now = Clock::now();
                while (!deadlines_.empty() && deadlines_.begin()->first <= now) {
                    Connection *connection = deadlines_.begin()->second;
                    leave(connection);
                    timedOut.push_back(connection);
                }
            }
            for (Connection *connection : goOn)
                ready_(connection);
            for (Connection *connection : timedOut)
                Connection::close(connection);
            goOn.clear();
            timedOut.clear();
        }
        std::lock_guard lock(mutex_);
        for (const auto &[deadline, connection] : deadlines_) {
            ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection->tls.socket(), nullptr);
            Connection::close(connection);
        }
        deadlines_.clear();
    }

    const std::function<void(Connection *)> ready_;
    const int epoll_;
    const int wake_;
    std::mutex mutex_;
    bool stopped_ = false;
    std::multimap<Clock::time_point, Connection *> deadlines_;
    std::thread thread_;
};

namespace {

// httplib's accept loop hands each new connection to its task queue and, when it stops
// listening, shuts the queue down: this one takes connections in at once on the accept thread
// (the waiting room and the workers do the rest) and stops them with the server.
class AcceptQueue : public httplib::TaskQueue
{
public:
    explicit AcceptQueue(std::function<void()> stop) : stop_(std::move(stop)) {}
    void enqueue(std::function<void()> takeIn) override { takeIn(); }
    void shutdown() override { stop_(); }

private:
    std::function<void()> stop_;
};

}  // namespace

TlsServer::TlsServer(const std::string &certFile, const std::string &keyFile)
    : httplib::SSLServer(certFile.c_str(), keyFile.c_str())
{
    new_task_queue = [this] {
        startServing();
        return new AcceptQueue([this] { stopServing(); });
    };
}

TlsServer::~TlsServer()
{
    stopServing();
}

void TlsServer::startServing()
{
    stopping_ = false;
    workers_ = std::make_unique<WorkerPool>(workerCount_);
    // Their steps never wait for a client: one thread a core is enough.
    io_ = std::make_unique<WorkerPool>(std::max(2u, std::thread::hardware_concurrency()));
    room_ = std::make_unique<WaitingRoom>(
        [this](Connection *connection) { io_->enqueue([this, connection] { advance(connection); }); });
}

void TlsServer::stopServing()
{
    stopping_ = true;
    // Waiting connections are closed; the I/O threads and the workers end what they do and
    // close the connections still queued.
    if (room_)
        room_->stop();
    if (io_)
        io_->shutdown();
    if (workers_)
        workers_->shutdown();
    room_.reset();
    io_.reset();
    workers_.reset();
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

std::chrono::milliseconds TlsServer::readTimeout() const
{
    return milliseconds(read_timeout_sec_, read_timeout_usec_);
}

std::chrono::milliseconds TlsServer::writeTimeout() const
{
    return milliseconds(write_timeout_sec_, write_timeout_usec_);
}

std::chrono::milliseconds TlsServer::keepAliveTimeout() const
{
    return milliseconds(keep_alive_timeout_sec_, 0);
}

void TlsServer::setListenBacklog(int backlog)
{
    // listen() again on a listening socket only changes its backlog.
    if (svr_sock_ != INVALID_SOCKET)
        ::listen(svr_sock_, backlog);
}

bool TlsServer::process_and_close_socket(socket_t sock)
{
    // Answers go out at once: without this, the second TLS record of an answer waits for the
    // client's delayed acknowledgement (about 40 ms on each kept-alive request).
    const int noDelay = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    SSL *ssl = SSL_new(ssl_context());
    if (!ssl || SSL_set_fd(ssl, sock) != 1) {
        SSL_free(ssl);
        ::close(sock);
        return false;
    }
    // The handshake goes a step at a time, never waiting for the client on a worker.
    setBlocking(sock, false);
    SSL_set_accept_state(ssl);
    const auto now = std::chrono::steady_clock::now();
    auto *connection = new Connection(ssl, sock, now + readTimeout(), keep_alive_max_count_);
    SSL_set_app_data(ssl, &connection->tls);
    park(connection, EPOLLIN, connection->deadline);
    return true;
}

void TlsServer::park(Connection *connection, uint32_t events, std::chrono::steady_clock::time_point deadline)
{
    if (stopping_ || !room_ || !room_->park(connection, events, deadline))
        Connection::close(connection);
}

void TlsServer::advance(Connection *connection)
{
    blockSigpipeOnThisThread();
    if (stopping_) {
        Connection::close(connection);
        return;
    }
    if (!connection->secured) {
        SSL *ssl = connection->tls.ssl();
        const int result = SSL_do_handshake(ssl);
        if (result != 1) {
            switch (SSL_get_error(ssl, result)) {
            case SSL_ERROR_WANT_READ:
                park(connection, EPOLLIN, connection->deadline);
                return;
            case SSL_ERROR_WANT_WRITE:
                park(connection, EPOLLOUT, connection->deadline);
                return;
            default:
                Connection::close(connection);
                return;
            }
        }
        connection->secured = true;
        connection->deadline = std::chrono::steady_clock::now() + keepAliveTimeout();
    }
    readRequests(connection);
}

void TlsServer::readRequests(Connection *connection)
{
    SSL *ssl = connection->tls.ssl();
    std::string &incoming = connection->incoming;
    const bool begun = !incoming.empty();
    char buffer[16 * 1024];
    for (;;) {
        if (incoming.size() > maxRequestBytes_) {
            // More than a request may send, and still not one whole request.
            Connection::close(connection);
            return;
        }
        const int n = SSL_read(ssl, buffer, int(sizeof buffer));
        if (n > 0) {
            incoming.append(buffer, size_t(n));
            continue;
        }
        const int error = SSL_get_error(ssl, n);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
            if (!begun && !incoming.empty())
                connection->deadline = std::chrono::steady_clock::now() + readTimeout();
            if (frameRequest(incoming, maxRequestBytes_))
                workers_->enqueue([this, connection] { serveRequests(connection); });
            else
                park(connection, error == SSL_ERROR_WANT_WRITE ? EPOLLOUT : EPOLLIN, connection->deadline);
            return;
        }
        // Closed by the client, or broken: what it sent whole is still answered.
        connection->clientDone = true;
        if (frameRequest(incoming, maxRequestBytes_))
            workers_->enqueue([this, connection] { serveRequests(connection); });
        else
            Connection::close(connection);
        return;
    }
}

void TlsServer::serveRequests(Connection *connection)
{
    blockSigpipeOnThisThread();
    TlsConnection &tls = connection->tls;
    std::string &incoming = connection->incoming;
    while (const std::optional<RequestFrame> frame = frameRequest(incoming, maxRequestBytes_)) {
        // Most often the request is all that came: its bytes move, uncopied.
        if (frame->size == incoming.size()) {
            tls.beginRequest(std::exchange(incoming, std::string()));
        } else {
            tls.beginRequest(incoming.substr(0, frame->size));
            incoming.erase(0, frame->size);
        }
        BufferedRequestStream stream(tls, tls.requestBytes(), writeTimeout());
        bool closed = false;
        const bool served = process_request(stream, connection->requestsLeft == 1 || frame->bodyLeftOut, closed,
                                            [ssl = tls.ssl()](httplib::Request &request) {
                                                request.ssl = ssl;
                                                // A request with neither length nor chunked coding
                                                // has no body; httplib would wait for the
                                                // connection to close instead.
                                                if (!request.has_header("Content-Length")
                                                    && !request.has_header("Transfer-Encoding"))
                                                    request.set_header("Content-Length", "0");
                                            });
        record(tls);
        if (!served || closed || frame->bodyLeftOut || tls.isDropped() || --connection->requestsLeft == 0 || stopping_) {
            Connection::close(connection);
            return;
        }
        // What came after it is the next request, which has its time from now.
        connection->deadline = std::chrono::steady_clock::now()
                               + (incoming.empty() ? keepAliveTimeout() : readTimeout());
    }
    if (connection->clientDone)
        Connection::close(connection);
    else
        park(connection, EPOLLIN, connection->deadline);
}

}  // namespace backend
