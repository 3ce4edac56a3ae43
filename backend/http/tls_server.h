#pragma once

#include <httplib.h>

#include <atomic>
#include <string>
#include <string_view>
#include <functional>
#include <limits>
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
class TlsServer : public httplib::SSLServer
{
public:
    TlsServer(const std::string &certFile, const std::string &keyFile);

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
    // Raises the listen backlog of the bound socket (httplib's own is 5).
    void setListenBacklog(int backlog);

private:
    bool process_and_close_socket(socket_t sock) override;
    bool waitForNextRequest(const TlsConnection &connection) const;

    RequestRecorder recorder_;
    size_t maxRequestBytes_ = std::numeric_limits<size_t>::max();
};

}  // namespace backend
