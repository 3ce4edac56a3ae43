#pragma once

#include "backend/http/answer_queue.h"
#include "backend/http/request_budget.h"
#include "backend/http/request_framing.h"
#include "backend/http/unfinished_requests.h"
#include "backend/http/worker_pool.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace backend {

class WaitingRoom;

// One client connection as the handlers see it: the TLS session, the bytes of the request
// being served exactly as they arrived (header order and spelling included), which httplib
// itself does not keep, and the answer on its way out.
class TlsConnection
{
public:
    TlsConnection(SSL *ssl, int socket) : ssl_(ssl), socket_(socket) {}

    // The request line and header lines of the current request, as received.
    std::string_view requestHead() const;
    // The bytes received after the head (the body as sent, chunk framing included).
    std::string_view requestTail() const;
    // The whole request as received: its head, then its tail.
    std::string_view requestBytes() const { return received_; }
    // The status the server refuses the current request with, its head alone served; 0: none.
    int refusal() const { return refusal_; }

    // Closes the connection at once: the client gets no answer.
    void drop();
    bool isDropped() const { return dropped_; }
    // True when the client has closed its side (it gave up waiting).
    bool peerHasHungUp() const;

    // The body and type of the refusal's answer, when its allowance gave them.
    const std::string &refusalAnswer() const { return allowance_.answer; }
    const std::string &refusalAnswerType() const { return allowance_.answerType; }

    // Stream side, used by the server loop: the bytes of the request about to be served, and
    // what its head was allowed and granted.
    void beginRequest(std::string request, int refusal, RequestAllowance allowance)
    {
        received_ = std::move(request);
        refusal_ = refusal;
        allowance_ = std::move(allowance);
        recorded_ = false;
    }
    // The request has been served: its bytes go, and what it was granted.
    void endRequest()
    {
        received_ = std::string();
        allowance_ = RequestAllowance{};
        answer_.endSharing();
    }
    // Marks the request as handed to the request recorder; true the first time only.
    bool markRecorded() { return !std::exchange(recorded_, true); }
    // What waits to be sent to the client.
    AnswerQueue &answer() { return answer_; }
    SSL *ssl() const { return ssl_; }
    int socket() const { return socket_; }

private:
    SSL *ssl_;
    int socket_;
    std::string received_;
    int refusal_ = 0;
    RequestAllowance allowance_;
    bool recorded_ = false;
    std::atomic<bool> dropped_ = false;
    AnswerQueue answer_;
};

// httplib's TLS server with a connection loop of our own, so that every request's raw bytes
// are recorded, a handler can drop its connection without answering, and no thread ever waits
// for a client.
//
// A connection waits for its client in a waiting room that watches every connection at once.
// When its client can go on, a few I/O threads take it a step on without ever blocking: a step
// of its handshake, the bytes of a request read so far, or the bytes of an answer the client
// has room for. Only a request that has come whole goes to a worker, which serves it into the
// connection's answer queue and sends what the client takes at once; the rest goes out as the
// client reads it. So clients that send or read slowly, however many, hold no worker and never
// keep another call waiting.
//
// A connection is closed when its handshake is not done within the read time-out, when a
// request it has begun has not all come within the read time-out of its first byte (one
// deadline, however steadily the bytes come), when it reads nothing of an answer within the
// write time-out, or when it sends no request within the keep-alive time-out; otherwise it
// serves requests for as long as its client keeps it.
//
// A request is judged by its head once, as soon as the head is whole (or the first bytes are
// read): the request limit tells what it may send and whether it is refused, and may grant it
// a place that it holds until it ends. A refused request is answered at once without its body
// being waited for; then, unless its body had all come (its connection then serves on), the
// connection is closed on our side and what the client still sends of the body is read and
// dropped for a short while, so that the client reads the answer instead of a reset.
//
// The requests held in memory, across all connections, stay within a bound. The first bytes of
// a connection's request are read whatever else is held (a head, an ordinary call); the rest of a
// request admitted by its head is held for it from then on, in one piece when its head tells
// its length, and a request that finds no room for it is answered 503 from its head. The
// connections that hold a request not yet whole are few (a quarter of the bound's worth of first
// bytes, kept for them): when one more needs a place, the one that has made the least progress
// is closed (see UnfinishedRequests), never an upload whose body keeps coming. So clients that
// begin requests and never end them, however many and however fast they come back, hold a
// bounded part of the memory and keep no other client's request, nor its upload, from being
// read; and clients whose heads are refused hold no room and no place past their first bytes.
//
// Each refusal of a request for its size or for lack of room, and each close of a request not
// yet whole, is written to the log as one line with its reason.
//
// When the server stops, the connections that wait for their client are closed, a request come
// whole but not yet begun is answered 503 without being served, and the answer of a request
// being served still goes out (for a second at most after the stop began): a client never
// misses the answer of what was done for it.
class TlsServer : public httplib::SSLServer
{
public:
    // The bytes of a connection's requests read whatever the bound: enough for any head.
    static constexpr size_t requestAllowanceBytes = 64 * 1024;

    TlsServer(const std::string &certFile, const std::string &keyFile);
    ~TlsServer() override;

    // The connection that carries a request; valid while the request's handler runs.
    static TlsConnection &connectionOf(const httplib::Request &request);

    // Answers with `body`, sent from those bytes as they are (kept alive by `owner` until they
    // have gone), not copied: many clients reading one large picture slowly share one copy.
    static void setSharedBody(const httplib::Request &request, httplib::Response &response,
                              std::shared_ptr<const void> owner, std::string_view body, const std::string &contentType);

    // Called once per request with its raw bytes: by the handler before it answers, or by the
    // connection loop for a request that httplib refused before any handler ran.
    using RequestRecorder = std::function<void(const TlsConnection &)>;
    void setRequestRecorder(RequestRecorder recorder) { recorder_ = std::move(recorder); }
    void record(TlsConnection &connection) const;

    // The most bytes a request may send, head and body, whatever its framing (a chunked body
    // carries no length for httplib to check): past it the request is answered 413 and its
    // connection closed. By default any size. Its refusal, told from the head, is answered the
    // same way, before the body is read.
    void setRequestLimit(RequestLimit limit) { requestLimit_ = std::move(limit); }
    // Where the lines of the refusals and closes go (by default the back-end's log).
    using Log = std::function<void(const std::string &line)>;
    void setLog(Log log) { log_ = std::move(log); }
    // The most bytes of requests held at once across all connections (set before listening).
    void setMaxBufferedRequestBytes(size_t bytes);
    // The most connections that hold a request not yet whole, under that bound.
    static size_t unfinishedRequestCap(size_t maxBufferedRequestBytes);
    // The bytes of requests held now, and the most held at once so far.
    size_t bufferedRequestBytes() const { return budget_.held(); }
    size_t peakBufferedRequestBytes() const { return budget_.peak(); }
    // The most requests served at once (set before listening); workers start as they are needed.
    // Handshakes, the reading of requests and the sending of answers have threads of their own.
    void setWorkerCount(size_t count) { workerCount_ = count; }
    // Raises the listen backlog of the bound socket (httplib's own is 5).
    void setListenBacklog(int backlog);

private:
    struct Connection;

    // Called by httplib's accept loop for each new connection: hands it to the waiting room.
    bool process_and_close_socket(socket_t sock) override;
    // On an I/O thread: the next step of a connection that has bytes to read or room to write.
    void advance(Connection *connection);
    // Reads what the client has sent; a request come whole goes to a worker.
    void readRequests(Connection *connection);
    // On a worker: serves the connection's next request into its answer queue, then sends it.
    void serveRequest(Connection *connection);
    // Judges the request at the start of what the connection received, once its head is whole:
    // its allowance, and the room its body takes. Its frame when it is whole or refused.
    std::optional<RequestFrame> judge(Connection *connection, bool headOnly);
    // Counts the connection's bytes up to `end` in the budget: its first bytes whatever else is
    // held, the rest only while the bound has room (false when it has none).
    bool holdUpTo(Connection *connection, size_t end);
    // Sends what the client takes of the answer now; the rest when it has room.
    void sendAnswer(Connection *connection);
    // Reads and drops what the client still sends after the answer to a request refused before
    // its body came, then closes.
    void drain(Connection *connection);
    // Closes a connection whose request is not whole, the reason written to the log.
    void closeUnfinished(Connection *connection, const std::string &reason);
    void log(const std::string &line) const;
    // Once the server stops: waits until the client can go on, at most until the stop's deadline.
    bool waitUntilStopDeadline(Connection *connection, short events) const;
    // Keeps what the connection holds in the budget in step with its buffers.
    void settle(Connection *connection);
    void close(Connection *connection);
    // httplib's read and write time-outs: how long a client may keep a step it has begun waiting
    // (its handshake, the sending of a whole request, the reading of each part of an answer).
    std::chrono::milliseconds readTimeout() const;
    std::chrono::milliseconds writeTimeout() const;
    std::chrono::milliseconds keepAliveTimeout() const;
    void park(Connection *connection, uint32_t events, std::chrono::steady_clock::time_point deadline);
    void startServing();
    void stopServing();

    RequestRecorder recorder_;
    RequestLimit requestLimit_;
    Log log_;
    RequestBudget budget_;
    // Those that hold a request not yet whole.
    UnfinishedRequests unfinished_;
    size_t workerCount_ = 8;
    std::atomic<bool> stopping_ = false;
    // When the server stops, the answers of the requests served by then are still sent, for so
    // long at most after the stop began (steady clock ticks).
    static constexpr std::chrono::milliseconds stopGrace{1000};
    // What is read and dropped of the body of a request refused before it came, at most, and the
    // longest the client may pause meanwhile (it has the read time-out in all).
    static constexpr size_t drainBytes = 64 * 1024 * 1024;
    static constexpr std::chrono::milliseconds drainPause{2000};
    std::atomic<std::chrono::steady_clock::rep> stopDeadline_ = 0;
    std::unique_ptr<WaitingRoom> room_;
    std::unique_ptr<WorkerPool> io_;
    std::unique_ptr<WorkerPool> workers_;
};

}  // namespace backend
