#include "backend/http/tls_server.h"

#include "backend/http/request_log.h"
#include "backend/http/request_stream.h"
#include "backend/http/tls_io.h"
#include "backend/http/waiting_room.h"

#include <openssl/ssl.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view headEnd = "\r\n\r\n";

// httplib's time-outs (seconds and microseconds) as a poll's milliseconds.
std::chrono::milliseconds milliseconds(time_t seconds, time_t microseconds)
{
    return std::chrono::milliseconds(
        std::min<int64_t>(int64_t(seconds) * 1000 + int64_t(microseconds) / 1000, std::numeric_limits<int>::max()));
}

std::string mebibytes(size_t bytes)
{
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB";
}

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

// One client connection from its acceptance to its close. One thread at a time has it: the
// waiting room, an I/O thread or a worker.
struct TlsServer::Connection : WaitingRoom::Waiter, UnfinishedRequests::Place
{
    Connection(SSL *ssl, int socket, Clock::time_point handshakeDeadline)
        : Waiter(socket), tls(ssl, socket), deadline(handshakeDeadline)
    {
    }

    TlsConnection tls;
    bool secured = false;  // the handshake is done
    // The end of the step under way: the handshake, the request begun, the wait for one, or
    // the wait for the client to read.
    Clock::time_point deadline;
    // What the client has sent and no request served yet: the start of the next request(s).
    std::string incoming;
    // The request a worker serves next, at the start of `incoming`.
    RequestFrame next;
    // The client has closed its side: the requests it sent whole are still answered.
    bool clientDone = false;
    // The connection closes once the answer under way has gone.
    bool closeAfterAnswer = false;
    // The bytes of its requests counted in the server's budget.
    size_t held = 0;
    // What its head allowed the request at the start of `incoming`, once judged.
    std::optional<RequestAllowance> allowance;
    // The end of that request, held for it in the budget since its head was admitted (0: none).
    size_t reservedEnd = 0;
    // The request served next is refused before its body came: once it is answered, the
    // connection closes on our side and drains what the client still sends, this much at most.
    bool bodyUnread = false;
    size_t drainLeft = 0;
    bool draining = false;
};

TlsServer::TlsServer(const std::string &certFile, const std::string &keyFile)
    : httplib::SSLServer(certFile.c_str(), keyFile.c_str()),
      // One chosen to make room can be closed from here only while it waits for its client: the
      // waiting room closes it at once.
      unfinished_(
          [this](UnfinishedRequests::Place *place) { return room_ && room_->hurry(static_cast<Connection *>(place)); })
{
    requestLimit_ = [](std::string_view, std::string_view, std::string_view) { return RequestAllowance{}; };
    log_ = writeLogLine;
    new_task_queue = [this] {
        startServing();
        return new AcceptQueue([this] { stopServing(); });
    };
    // A connection serves requests for as long as its client keeps it (within the keep-alive
    // time-out between two of them), however many.
    set_keep_alive_max_count(std::numeric_limits<size_t>::max());
    // A request refused before it was read whole is answered here, before httplib reads a body.
    set_pre_routing_handler([](const httplib::Request &request, httplib::Response &response) {
        const TlsConnection &connection = connectionOf(request);
        if (connection.refusal() == 0)
            return HandlerResponse::Unhandled;
        response.status = connection.refusal();
        if (!connection.refusalAnswer().empty())
            response.set_content(connection.refusalAnswer(), connection.refusalAnswerType());
        return HandlerResponse::Handled;
    });
}

TlsServer::~TlsServer()
{
    stopServing();
}

void TlsServer::startServing()
{
    stopping_ = false;
    // A head comes in a moment: one not whole within the read time-out's first seconds is the
    // first to go when another request needs a place.
    unfinished_.setRules({.headAllowance = std::min(readTimeout(), std::chrono::milliseconds(2000))});
    workers_ = std::make_unique<WorkerPool>(workerCount_);
    // Their steps never wait for a client: one thread a core is enough.
    io_ = std::make_unique<WorkerPool>(std::max(2u, std::thread::hardware_concurrency()));
    room_ = std::make_unique<WaitingRoom>(
        [this](WaitingRoom::Waiter *waiter) {
            auto *connection = static_cast<Connection *>(waiter);
            io_->enqueue([this, connection] { advance(connection); });
        },
        [this](WaitingRoom::Waiter *waiter) {
            auto *connection = static_cast<Connection *>(waiter);
            if (stopping_ || connection->draining || connection->incoming.empty() || !connection->tls.answer().empty())
                close(connection);
            else if (unfinished_.isClosing(*connection))
                closeUnfinished(connection, "closed to make room for another");
            else
                closeUnfinished(connection, "not whole within the read time-out");
        });
}

void TlsServer::stopServing()
{
    stopDeadline_ = (Clock::now() + stopGrace).time_since_epoch().count();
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

void TlsServer::setSharedBody(const httplib::Request &request, httplib::Response &response,
                              std::shared_ptr<const void> owner, std::string_view body, const std::string &contentType)
{
    if (body.empty()) {
        response.set_content(std::string(), contentType.c_str());
        return;
    }
    connectionOf(request).answer().share(owner, body);
    response.set_content_provider(body.size(), contentType,
                                  [owner = std::move(owner), body](size_t offset, size_t length,
                                                                   httplib::DataSink &sink) {
                                      return sink.write(body.data() + offset, length);
                                  });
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

size_t TlsServer::unfinishedRequestCap(size_t maxBufferedRequestBytes)
{
    return std::max<size_t>(maxBufferedRequestBytes / 4 / requestAllowanceBytes, 8);
}

void TlsServer::setMaxBufferedRequestBytes(size_t bytes)
{
    const size_t cap = unfinishedRequestCap(bytes);
    unfinished_.setCap(cap);
    // The first bytes of the unfinished requests are taken whatever else is held: the bound
    // keeps room for them.
    budget_.setBound(bytes, std::min(cap, bytes / requestAllowanceBytes) * requestAllowanceBytes);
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
    // Every step goes as far as the socket lets it, never waiting for the client: an answer is
    // written a part at a time, from where the last part ended.
    ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL, 0) | O_NONBLOCK);
    SSL_set_mode(ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    SSL_set_accept_state(ssl);
    auto *connection = new Connection(ssl, sock, Clock::now() + readTimeout());
    SSL_set_app_data(ssl, &connection->tls);
    park(connection, EPOLLIN, connection->deadline);
    return true;
}

void TlsServer::park(Connection *connection, uint32_t events, Clock::time_point deadline)
{
    if (stopping_ || !room_ || !room_->park(connection, events, deadline))
        close(connection);
}

void TlsServer::log(const std::string &line) const
{
    if (log_)
        log_("kavro_backend: " + line);
}

void TlsServer::closeUnfinished(Connection *connection, const std::string &reason)
{
    log("a request not yet whole (" + std::to_string(connection->incoming.size()) + " bytes come) is closed: " + reason);
    close(connection);
}

void TlsServer::close(Connection *connection)
{
    unfinished_.release(*connection);
    budget_.give(connection->held);
    SSL *ssl = connection->tls.ssl();
    // The close notice is not waited for: a client that reads nothing never holds the thread.
    if (connection->secured && !connection->tls.isDropped() && !connection->draining)
        tlsShutdown(ssl);
    SSL_free(ssl);
    ::shutdown(connection->tls.socket(), SHUT_RDWR);
    ::close(connection->tls.socket());
    delete connection;
}

void TlsServer::settle(Connection *connection)
{
    const size_t holds = connection->incoming.size() + connection->tls.requestBytes().size();
    if (holds < connection->held) {
        budget_.give(connection->held - holds);
        connection->held = holds;
    }
}

void TlsServer::advance(Connection *connection)
{
    blockSigpipeOnThisThread();
    if (stopping_ || unfinished_.isClosing(*connection)) {
        close(connection);
        return;
    }
    if (connection->draining) {
        drain(connection);
        return;
    }
    if (!connection->secured) {
        switch (tlsHandshake(connection->tls.ssl()).outcome) {
        case TlsStep::done:
            break;
        case TlsStep::wantRead:
            park(connection, EPOLLIN, connection->deadline);
            return;
        case TlsStep::wantWrite:
            park(connection, EPOLLOUT, connection->deadline);
            return;
        case TlsStep::closed:
            close(connection);
            return;
        }
        connection->secured = true;
        connection->deadline = Clock::now() + keepAliveTimeout();
    }
    if (connection->tls.answer().empty())
        readRequests(connection);
    else
        sendAnswer(connection);
}

bool TlsServer::holdUpTo(Connection *connection, size_t end)
{
    if (end <= connection->held)
        return true;
    const size_t first = end <= requestAllowanceBytes               ? end - connection->held
                         : connection->held < requestAllowanceBytes ? requestAllowanceBytes - connection->held
                                                                    : 0;
    const size_t bounded = end - connection->held - first;
    if (bounded > 0 && !budget_.tryTake(bounded))
        return false;
    budget_.take(first);
    connection->held = end;
    return true;
}

std::optional<RequestFrame> TlsServer::judge(Connection *connection, bool headOnly)
{
    const std::string &incoming = connection->incoming;
    const bool judged = connection->allowance.has_value();
    if (judged && headOnly)
        return std::nullopt;
    std::optional<RequestFrame> frame = frameRequest(incoming, [this, connection](std::string_view method,
                                                                                  std::string_view target,
                                                                                  std::string_view head) {
        if (!connection->allowance)
            connection->allowance = requestLimit_(method, target, head);
        return *connection->allowance;
    });
    if (!connection->allowance)
        return std::nullopt;  // its head is not whole yet
    RequestAllowance &allowance = *connection->allowance;
    const std::optional<size_t> announced = announcedRequestSize(incoming);
    if (!frame || frame->refusal == 0) {
        // Admitted by its head: the rest of its body is held for it from now, or it is refused.
        if (judged || !announced || holdUpTo(connection, *announced)) {
            if (!judged)
                connection->reservedEnd = announced.value_or(0);
            return frame;
        }
        log("a request of " + mebibytes(*announced) + " is refused (busy): the requests held take "
            + mebibytes(budget_.held()) + ", and it would pass their bound");
        frame = RequestFrame{*requestHeadSize(incoming), 503};
    } else if (frame->refusal == 413) {
        log("a request is refused (too large): it would send " + (announced ? mebibytes(*announced) : "more")
            + ", past the " + mebibytes(allowance.maxBytes) + " it may send");
    }
    // Refused by its head: what it was granted goes at once. A request whose body has all come
    // anyway is answered as any other; otherwise its body is not waited for.
    allowance.grant.reset();
    const std::optional<RequestFrame> whole = frameRequest(incoming, [&allowance](std::string_view, std::string_view,
                                                                                  std::string_view) {
        return RequestAllowance{allowance.maxBytes};
    });
    if (whole && whole->refusal == 0) {
        frame->size = whole->size;
    } else {
        connection->bodyUnread = true;
        // The rest of its body as it comes on the wire, its TLS records' own bytes with it.
        const size_t rest = announced ? *announced - std::min(*announced, incoming.size()) : drainBytes;
        connection->drainLeft = std::min(rest + rest / 16 + 64 * 1024, drainBytes);
    }
    return frame;
}

void TlsServer::readRequests(Connection *connection)
{
    if (stopping_ || unfinished_.isClosing(*connection)) {
        close(connection);
        return;
    }
    SSL *ssl = connection->tls.ssl();
    std::string &incoming = connection->incoming;
    const bool begun = !incoming.empty();
    bool outOfRoom = false;
    // A request is judged by its head once its first bytes are read, or once all that has come
    // is read; one judged before (its body coming) is framed with what it was allowed.
    std::optional<RequestFrame> frame;
    TlsStep step;
    char buffer[16 * 1024];
    while (!connection->clientDone) {
        // Past its first bytes, what a connection reads takes room in the budget: what was held
        // for its request, or room while there is some.
        size_t room = sizeof buffer;
        const size_t wanted = incoming.size() + room;
        if (wanted > requestAllowanceBytes) {
            // A head past them is never whole.
            if (!connection->allowance && incoming.size() >= requestAllowanceBytes)
                break;
            if ((frame = judge(connection, true)))
                break;
            if (!holdUpTo(connection, wanted)) {
                if (connection->held <= incoming.size()) {
                    outOfRoom = true;
                    break;
                }
                room = connection->held - incoming.size();
            }
            // A body within its limit grows in place up to the size it announces, instead of
            // being copied each time its buffer doubles (the memory of the copies would stay
            // with the allocator).
            if (connection->reservedEnd > incoming.capacity())
                incoming.reserve(connection->reservedEnd);
        }
        step = tlsRead(ssl, buffer, room);
        const size_t read = step.outcome == TlsStep::done ? step.bytes : 0;
        incoming.append(buffer, read);
        holdUpTo(connection, incoming.size());
        const size_t keep = std::max(incoming.size(), connection->reservedEnd);
        if (connection->held > keep) {
            budget_.give(connection->held - keep);
            connection->held = keep;
        }
        if (step.outcome == TlsStep::closed)
            connection->clientDone = true;  // what it sent whole is still answered
        if (step.outcome != TlsStep::done)
            break;
    }
    if (!begun && !incoming.empty())
        connection->deadline = Clock::now() + readTimeout();
    // A request framed in the loop (refused by its head) is not framed again.
    if (!frame)
        frame = judge(connection, false);
    if (!frame && outOfRoom) {
        // Its body would pass the bound (one whose length its head does not tell): it is refused.
        if (const std::optional<size_t> head = requestHeadSize(incoming)) {
            log("a request is refused (busy): the requests held take " + mebibytes(budget_.held())
                + ", and its body would pass their bound");
            connection->allowance.reset();
            connection->bodyUnread = true;
            connection->drainLeft = drainBytes;
            frame = RequestFrame{*head, 503};
        }
    }
    if (frame) {
        unfinished_.release(*connection);
        connection->next = *frame;
        workers_->enqueue([this, connection] { serveRequest(connection); });
        return;
    }
    // Closed by the client with a request unfinished, a head that passes what any head may be
    // (past the allowance and still not whole), or a request unfinished that finds no place among
    // those the server holds.
    const std::optional<size_t> head = requestHeadSize(incoming);
    if (connection->clientDone) {
        close(connection);
        return;
    }
    if (outOfRoom) {
        closeUnfinished(connection, "no room for it among the requests held");
        return;
    }
    if (incoming.size() >= requestAllowanceBytes && !head) {
        closeUnfinished(connection, "its head passes " + std::to_string(requestAllowanceBytes) + " bytes");
        return;
    }
    if (!incoming.empty() && !unfinished_.hold(*connection, incoming.size(), head.value_or(0))) {
        closeUnfinished(connection, "no place among the requests not yet whole");
        return;
    }
    park(connection, step.outcome == TlsStep::wantWrite ? EPOLLOUT : EPOLLIN, connection->deadline);
}

void TlsServer::serveRequest(Connection *connection)
{
    blockSigpipeOnThisThread();
    TlsConnection &tls = connection->tls;
    std::string &incoming = connection->incoming;
    RequestFrame frame = connection->next;
    // Once the server stops, a request not yet begun is answered busy: nothing is done that its
    // answer would not tell.
    if (frame.refusal == 0 && stopping_)
        frame.refusal = 503;
    // Most often the request is all that came: its bytes move, uncopied. A refused request is
    // its head: what came after it is not read on.
    // What its head was allowed and granted goes with it, until it has been served.
    RequestAllowance allowance = std::move(connection->allowance).value_or(RequestAllowance{});
    connection->allowance.reset();
    connection->reservedEnd = 0;
    const bool bodyUnread = std::exchange(connection->bodyUnread, false);
    if (frame.size == incoming.size()) {
        tls.beginRequest(std::exchange(incoming, std::string()), frame.refusal, std::move(allowance));
    } else {
        tls.beginRequest(incoming.substr(0, frame.size), frame.refusal, std::move(allowance));
        if (bodyUnread)
            incoming = std::string();
        else
            incoming.erase(0, frame.size);
    }
    settle(connection);
    RequestStream stream(tls);
    bool closed = false;
    const bool served = process_request(stream, bodyUnread, closed, [ssl = tls.ssl()](httplib::Request &request) {
        request.ssl = ssl;
        // A request with neither length nor chunked coding has no body; httplib would wait for
        // the connection to close instead.
        if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding"))
            request.set_header("Content-Length", "0");
    });
    record(tls);
    tls.endRequest();
    settle(connection);
    if (tls.isDropped()) {
        close(connection);
        return;
    }
    connection->closeAfterAnswer = !served || closed || bodyUnread || stopping_;
    if (!bodyUnread)
        connection->drainLeft = 0;
    sendAnswer(connection);
}

void TlsServer::drain(Connection *connection)
{
    // An unread byte left when the connection closes would make the close a reset, which
    // discards the answer before the client has read it.
    char buffer[16 * 1024];
    while (connection->drainLeft > 0 && !stopping_) {
        const ssize_t read = ::recv(connection->tls.socket(), buffer, std::min(sizeof buffer, connection->drainLeft), 0);
        if (read > 0) {
            connection->drainLeft -= size_t(read);
        } else if (read < 0 && errno == EINTR) {
            continue;
        } else if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // For the read time-out at most, as long as the client keeps sending.
            park(connection, EPOLLIN, std::min(connection->deadline, Clock::now() + drainPause));
            return;
        } else {
            break;  // the client has closed its side too
        }
    }
    close(connection);
}

bool TlsServer::waitUntilStopDeadline(Connection *connection, short events) const
{
    const Clock::time_point deadline{Clock::duration(stopDeadline_.load())};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0)
        return false;
    pollfd fd{connection->tls.socket(), events, 0};
    return ::poll(&fd, 1, int(left.count())) > 0 && (fd.revents & events);
}

void TlsServer::sendAnswer(Connection *connection)
{
    AnswerQueue &answer = connection->tls.answer();
    while (!answer.empty()) {
        const std::string_view bytes = answer.next();
        const TlsStep step = tlsWrite(connection->tls.ssl(), bytes.data(), bytes.size());
        switch (step.outcome) {
        case TlsStep::done:
            answer.consume(step.bytes);
            break;
        case TlsStep::wantWrite:
        case TlsStep::wantRead:
            // Once the server stops, the waiting room is gone: the answer of a request already
            // served still goes out, waited for here until the stop's deadline.
            if (stopping_) {
                if (!waitUntilStopDeadline(connection, step.outcome == TlsStep::wantWrite ? POLLOUT : POLLIN)) {
                    close(connection);
                    return;
                }
                break;
            }
            // The client has the write time-out to take the next part.
            park(connection, step.outcome == TlsStep::wantWrite ? EPOLLOUT : EPOLLIN, Clock::now() + writeTimeout());
            return;
        case TlsStep::closed:
            close(connection);
            return;
        }
    }
    if (connection->closeAfterAnswer || stopping_) {
        if (connection->drainLeft == 0 || stopping_) {
            close(connection);
            return;
        }
        // Our side is done (close notice, end of stream); the client reads the answer as it
        // ends its sending.
        connection->draining = true;
        tlsShutdown(connection->tls.ssl());
        ::shutdown(connection->tls.socket(), SHUT_WR);
        connection->deadline = Clock::now() + readTimeout();
        drain(connection);
        return;
    }
    // What came after the request is the next request, which has its time from now.
    connection->deadline = Clock::now() + (connection->incoming.empty() ? keepAliveTimeout() : readTimeout());
    readRequests(connection);
}

}  // namespace backend
