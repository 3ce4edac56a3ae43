#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include "support/test_support.h"

#include <httplib.h>

#include <openssl/ssl.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backendtest {

// An X-Key value for a moment, made as a client makes it (Base64 of AES-256-CBC of the UTC
// time text), with the deployment's key and IV unless others are given.
QByteArray xKeyAt(const QDateTime &time, bool withMicroseconds = false);
QByteArray encryptWith(const QByteArray &plainText, const QByteArray &key, const QByteArray &iv);

struct RawAnswer
{
    int status = 0;  // 0: no answer (connection failed, dropped or timed out)
    httplib::Error error = httplib::Error::Success;
    std::string body;
    std::string contentType;

    QJsonObject json() const;
    std::string errorKey() const;
};

// Sends `request` byte for byte over TLS (trusting the local CA) and returns every byte the
// server sends back until it closes the connection (send "Connection: close") or `timeout`.
QByteArray rawExchange(int port, const QByteArray &request, std::chrono::milliseconds timeout = testsupport::patience());

// One file part named "fileData", as the client sends it, and the content type that goes with it.
std::string multipartBody(const QByteArray &file, const std::string &boundary = "frontiere-kavro");
inline constexpr char multipartType[] = "multipart/form-data; boundary=frontiere-kavro";

// The bytes of `method` to "/v1" + path with these headers (Host and Content-Length added).
std::string requestBytes(const std::string &method, const std::string &path, const httplib::Headers &headers,
                         const std::string &body = {});

// A small HTTPS client of its own for the back-end tests: it trusts the local CA, sends exactly
// the headers given (a fresh X-Key and the bearer token when asked) and returns the raw answer.
class RawClient
{
public:
    explicit RawClient(int port);

    // Sends `method` to "/v1" + path with these headers and body.
    RawAnswer send(const std::string &method, const std::string &path, const httplib::Headers &headers,
                   const std::string &body = {}, const std::string &contentType = {});

    // The sign-in road: Content-Type and a fresh X-Key, JSON body.
    RawAnswer signInCall(const std::string &path, const QJsonObject &body);
    RawAnswer signInCall(const std::string &path);  // no body
    // The signed-in road: bearer token and a fresh X-Key.
    RawAnswer get(const std::string &path, const QString &token);
    RawAnswer post(const std::string &path, const QString &token, const QJsonObject &body);

    // Signs in through the real route and returns the token (empty on failure).
    QString login(const QString &email, const QString &password);

    void setReadTimeout(std::chrono::milliseconds timeout);
    // Keeps the connection open between calls (off: one connection per call).
    void setKeepAlive(bool on);

private:
    httplib::SSLClient client_;
};

// A TLS connection of OpenSSL's own to the back-end on the loopback, on a blocking socket: it
// writes exactly the bytes given and reads one answer at a time, with no wait of its own between
// them (httplib's client sleeps a millisecond whenever an answer is not yet there, which would
// count in every call it times). For calls timed one against another, and for clients that
// send a request a byte at a time.
class TlsClientConnection
{
public:
    // A connection whose client reads nothing holds little of an answer when `narrow`: a small
    // receive buffer, and small segments, so that the server's send buffer stays small too (on
    // the loopback it would otherwise take megabytes at once).
    explicit TlsClientConnection(int port, bool narrow = false);
    ~TlsClientConnection();
    TlsClientConnection(const TlsClientConnection &) = delete;
    TlsClientConnection &operator=(const TlsClientConnection &) = delete;

    // The handshake is done (the server's certificate is not checked).
    bool isSecured() const { return ssl_ != nullptr; }
    int socket() const { return socket_; }
    // False once the connection is closed or broken.
    bool send(std::string_view bytes);
    // The next answer on the connection, read to the end of its body (Content-Length); status 0
    // when the connection closes first, or when nothing comes for the answer time-out.
    RawAnswer readAnswer();
    // How long readAnswer() waits for the server's next bytes; by default for ever.
    void setAnswerTimeout(std::chrono::milliseconds timeout);
    // `method` to "/v1" + path with these headers (Host and Content-Length added), then its answer.
    // The server closes a kept-alive connection after some requests: a call that finds it closed
    // before any answer goes again on a new connection, once.
    RawAnswer call(const std::string &method, const std::string &path, const httplib::Headers &headers,
                   const std::string &body = {});
    // Whether the server has closed the connection, without waiting.
    bool isClosedByServer();
    // A new connection in place of one the server has closed; false when none could be made.
    bool reopenIfClosed();

private:
    void open();
    void close();

    const int port_;
    const bool narrow_;
    int socket_ = -1;
    SSL_CTX *context_ = nullptr;
    SSL *ssl_ = nullptr;
    bool closed_ = false;
    std::string received_;  // read and not yet taken by an answer
};

// The headers of a signed-in call: the bearer token and a fresh X-Key.
httplib::Headers signedInHeaders(const QString &token);

// Room in this process for `count` connections to the in-process back-end, each end of which is
// a descriptor of this process.
void allowDescriptorsFor(int count);
// Writes to a connection the server has just closed fail instead of ending the test (SIGPIPE).
void blockSigpipe();

}  // namespace backendtest
