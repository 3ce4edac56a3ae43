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

    // Closes the connection at once: the client gets no answer.
    void drop();
    bool isDropped() const { return dropped_; }
    // True when the client has closed its side (it gave up waiting).
    bool peerHasHungUp() const;

    // Stream side, used by the server loop.
    void beginRequest()
    {
        received_.clear();
        recorded_ = false;
    }
    // Marks the request as handed to the request recorder; true the first time only.
    bool markRecorded() { return !std::exchange(recorded_, true); }
    void record(const char *data, size_t size) { received_.append(data, size); }
    size_t receivedSize() const { return received_.size(); }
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
// A connection holds a worker only while it has something to do: its handshake (done without
// blocking, a step at a time) and each request it sends. Between those steps it waits in a
// waiting room that watches every idle connection at once, so that connections that stay
// silent, however many, never keep a new call waiting for a worker. A connection is closed when
// its handshake is not done within the read time-out, or when it sends no request within the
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
    void setWorkerCount(size_t count) { workerCount_ = count; }
    // Raises the listen backlog of the bound socket (httplib's own is 5).
    void setListenBacklog(int backlog);

private:
    struct Connection;
    class WaitingRoom;

    // Called by httplib's accept loop for each new connection: hands it to the waiting room.
    bool process_and_close_socket(socket_t sock) override;
    // On a worker: the next step of a connection that has bytes to read or room to write.
    void advance(Connection *connection);
    void serveRequests(Connection *connection);
    // httplib's read and write time-outs: how long a client may keep a step it has begun waiting.
    std::chrono::milliseconds readTimeout() const;
    std::chrono::milliseconds writeTimeout() const;
    void park(Connection *connection, uint32_t events, std::chrono::steady_clock::time_point deadline);
    void startServing();
    void stopServing();

    RequestRecorder recorder_;
    size_t maxRequestBytes_ = std::numeric_limits<size_t>::max();
    size_t workerCount_ = 8;
    std::atomic<bool> stopping_ = false;
    std::unique_ptr<WaitingRoom> room_;
    std::unique_ptr<WorkerPool> workers_;
};

}  // namespace backend
