#pragma once

#include "backend/http/worker_pool.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace backend {

// One client connection as the handlers see it: the TLS session and the bytes of the request
// being served exactly as they arrived (header order and spelling included), which httplib
// itself does not keep.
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

    // Closes the connection at once: the client gets no answer.
    void drop();
    bool isDropped() const { return dropped_; }
    // True when the client has closed its side (it gave up waiting).
    bool peerHasHungUp() const;

    // Stream side, used by the server loop: the bytes of the request about to be served.
    void beginRequest(std::string request)
    {
        received_ = std::move(request);
        recorded_ = false;
    }
    // Marks the request as handed to the request recorder; true the first time only.
    bool markRecorded() { return !std::exchange(recorded_, true); }
    SSL *ssl() const { return ssl_; }
    int socket() const { return socket_; }

private:
    SSL *ssl_;
    int socket_;
    std::string received_;
    bool recorded_ = false;
    std::atomic<bool> dropped_ = false;
};

// httplib's TLS server with a connection loop of our own, so that every request's raw bytes
// are recorded and a handler can drop its connection without answering.
//
// A connection waits for its client in a waiting room that watches every connection at once.
// When its client has sent something, a few I/O threads take it a step on without ever blocking:
// a step of its handshake, or the bytes of a request read so far. Only a request that has come
// whole goes to a worker, which serves it and writes the answer. So clients that stay silent or
// send slowly, however many, hold no worker and never keep a new call's handshake or request
// waiting. A connection is closed when its handshake is not done within the read time-out, when
// a request it has begun has not all come within the read time-out of its first byte (one
// deadline, however steadily the bytes come), or when it sends no request within the
// keep-alive time-out.
class TlsServer : public httplib::SSLServer
{
public:
    TlsServer(const std::string &certFile, const std::string &keyFile);
    ~TlsServer() override;

    // The connection that carries a request; valid while the request's handler runs.
    static TlsConnection &connectionOf(const httplib::Request &request);

    // Called once per request with its raw bytes: by the handler before it answers, or by the
    // connection loop for a request that httplib refused before any handler ran.
    using RequestRecorder = std::function<void(const TlsConnection &)>;
    void setRequestRecorder(RequestRecorder recorder) { recorder_ = std::move(recorder); }
    void record(TlsConnection &connection) const;

    // The most bytes one request may send, head and body, whatever its framing (a chunked body
    // carries no length for httplib to check): past it the connection is closed.
    void setMaxRequestBytes(size_t bytes) { maxRequestBytes_ = bytes; }
    // The most requests served at once (set before listening); workers start as they are needed.
    // Handshakes and the reading of requests have threads of their own.
    void setWorkerCount(size_t count) { workerCount_ = count; }
    // Raises the listen backlog of the bound socket (httplib's own is 5).
    void setListenBacklog(int backlog);

private:
    struct Connection;
    class WaitingRoom;

    // Called by httplib's accept loop for each new connection: hands it to the waiting room.
    bool process_and_close_socket(socket_t sock) override;
    // On an I/O thread: the next step of a connection that has bytes to read or room to write.
    void advance(Connection *connection);
    // On an I/O thread: reads what the client has sent; a request come whole goes to a worker.
    void readRequests(Connection *connection);
    // On a worker: serves the requests come whole, then the connection waits for more.
    void serveRequests(Connection *connection);
    // httplib's read and write time-outs: how long a client may keep a step it has begun waiting
    // (its handshake, the sending of a whole request, the reading of each part of an answer).
    std::chrono::milliseconds readTimeout() const;
    std::chrono::milliseconds writeTimeout() const;
    std::chrono::milliseconds keepAliveTimeout() const;
    void park(Connection *connection, uint32_t events, std::chrono::steady_clock::time_point deadline);
    void startServing();
    void stopServing();

    RequestRecorder recorder_;
    size_t maxRequestBytes_ = std::numeric_limits<size_t>::max();
    size_t workerCount_ = 8;
    std::atomic<bool> stopping_ = false;
    std::unique_ptr<WaitingRoom> room_;
    std::unique_ptr<WorkerPool> io_;
    std::unique_ptr<WorkerPool> workers_;
};

}  // namespace backend
