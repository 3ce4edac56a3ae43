/*
 * Test helpers that reach a local HTTPS backend at three levels. RawClient wraps an httplib
 * client, puts "/v1" in front of every path and signs requests with an X-Key header. That header
 * is the current UTC time, AES-256-CBC encrypted and base64 encoded. rawExchange pushes arbitrary
 * bytes through a Qt TLS socket. TlsClientConnection drives OpenSSL by hand: it writes request
 * bytes it builds itself and parses answers by Content-Length, reconnecting once if the server has
 * closed. The process-level helpers raise the descriptor limit and block SIGPIPE, so a write to a
 * closed socket fails with an error instead of ending the process.
 */
#include "backend/raw_client.h"

#include "deployment_settings.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QSslConfiguration>
#include <QSslSocket>

#include <openssl/evp.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace backendtest {

// Padding is on by default, so the ciphertext is the plaintext rounded up to the next full 16-byte
// block. That is why the buffer gets one spare block. A 24-byte plaintext becomes 32 bytes, which
// is 44 base64 characters. The key must supply 32 bytes and the IV 16.
QByteArray encryptWith(const QByteArray &plainText, const QByteArray &key, const QByteArray &iv)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                              &EVP_CIPHER_CTX_free);
    QByteArray out(plainText.size() + 16, Qt::Uninitialized);
    int n = 0;
    int last = 0;
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &n,
                      reinterpret_cast<const unsigned char *>(plainText.constData()), int(plainText.size()));
    EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + n, &last);
    out.truncate(n + last);
    return out.toBase64();
}

// The formatted time is 24 characters, or 27 with the three appended digits. Both pad to 32 bytes
// of ciphertext.
QByteArray xKeyAt(const QDateTime &time, bool withMicroseconds)
{
    QString text = time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (withMicroseconds)
        text += QStringLiteral("417");
    text += QLatin1Char('Z');
    return encryptWith(text.toUtf8(), QByteArray(deployment::xKeyAesKey), QByteArray::fromHex(deployment::xKeyIvHex));
}

// One deadline covers both the handshake and every read. A failed handshake returns an empty
// array.
QByteArray rawExchange(int port, const QByteArray &request, std::chrono::milliseconds timeout)
{
    QSslSocket socket;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QString::fromUtf8(deployment::extraCaFile));
    socket.setSslConfiguration(configuration);
    socket.connectToHostEncrypted(QStringLiteral("localhost"), quint16(port));
    const QDeadlineTimer deadline(timeout);
    if (!socket.waitForEncrypted(int(deadline.remainingTime())))
        return {};
    socket.write(request);
    QByteArray answer;
    // Reading stops only when the server disconnects or the deadline runs out, so a kept-alive
    // connection always waits out the full timeout.
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(int(deadline.remainingTime()));
        answer += socket.readAll();
    }
    // Picks up any bytes buffered after the state left ConnectedState.
    return answer + socket.readAll();
}

QJsonObject RawAnswer::json() const
{
    // A body that is not valid JSON, or not an object, yields an empty object.
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}

std::string RawAnswer::errorKey() const
{
    // Empty when the body has no string errorKey.
    return json().value(QStringLiteral("errorKey")).toString().toStdString();
}

RawClient::RawClient(int port) : client_("localhost", port)
{
    client_.set_ca_cert_path(deployment::extraCaFile);
    client_.enable_server_certificate_verification(true);
    client_.set_read_timeout(testsupport::patience());
    // A request's head and body go out at once, not held back for the server's acknowledgement.
    client_.set_tcp_nodelay(true);
}

void RawClient::setReadTimeout(std::chrono::milliseconds timeout)
{
    client_.set_read_timeout(timeout);
}

void RawClient::setKeepAlive(bool on)
{
    client_.set_keep_alive(on);
}

// A body and Content-Type go out only when one of them is non-empty. The error is always copied.
// Status, body and type are filled only when a response arrived; otherwise they keep RawAnswer's
// defaults.
RawAnswer RawClient::send(const std::string &method, const std::string &path, const httplib::Headers &headers,
                          const std::string &body, const std::string &contentType)
{
    httplib::Request request;
    request.method = method;
    request.path = "/v1" + path;
    request.headers = headers;
    if (!body.empty() || !contentType.empty()) {
        request.body = body;
        if (!contentType.empty())
            request.set_header("Content-Type", contentType);
    }
    httplib::Result result = client_.send(request);
    RawAnswer answer;
    answer.error = result.error();
    if (result) {
        answer.status = result->status;
        answer.body = result->body;
        answer.contentType = result->get_header_value("Content-Type");
    }
    return answer;
}

RawAnswer RawClient::signInCall(const std::string &path, const QJsonObject &body)
{
    // Sign-in calls carry only X-Key, with no Authorization header.
    return send("POST", path, {{"X-Key", xKeyAt(QDateTime::currentDateTimeUtc()).toStdString()}},
                QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json; charset=utf-8");
}

RawAnswer RawClient::signInCall(const std::string &path)
{
    // Because contentType is non-empty, the header is sent with an empty body.
    return send("POST", path, {{"X-Key", xKeyAt(QDateTime::currentDateTimeUtc()).toStdString()}}, {},
                "application/json; charset=utf-8");
}

// Each call encrypts a fresh timestamp, so headers reused across requests keep the time they were
// built at.
httplib::Headers signedInHeaders(const QString &token)
{
    return {{"Authorization", "Bearer " + token.toStdString()},
            {"X-Key", xKeyAt(QDateTime::currentDateTimeUtc()).toStdString()}};
}

RawAnswer RawClient::get(const std::string &path, const QString &token)
{
    return send("GET", path, signedInHeaders(token));
}

RawAnswer RawClient::post(const std::string &path, const QString &token, const QJsonObject &body)
{
    return send("POST", path, signedInHeaders(token), QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(),
                "application/json; charset=utf-8");
}

QString RawClient::login(const QString &email, const QString &password)
{
    const RawAnswer answer = signInCall("/authentication", {{"email", email}, {"password", password}});
    // Any status other than 200, or a missing token, gives an empty QString.
    return answer.status == 200 ? answer.json().value(QStringLiteral("token")).toString() : QString();
}

// The SSL context is created once and reused by every reopen. If it is null, open() gives up
// before connecting.
TlsClientConnection::TlsClientConnection(int port, bool narrow)
    : port_(port), narrow_(narrow), context_(SSL_CTX_new(TLS_client_method()))
{
    open();
}

TlsClientConnection::~TlsClientConnection()
{
    close();
    SSL_CTX_free(context_);
}

// Every failure path leaves ssl_ null, so the connection counts as not secured. A socket that was
// created stays open until close().
void TlsClientConnection::open()
{
    closed_ = false;
    received_.clear();
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0 || !context_)
        return;
    if (narrow_) {
        // Set before connecting: the segment size is the one announced to the server.
        const int receiveBuffer = 4096;
        const int segment = 536;
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        ::setsockopt(socket_, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return;
    const int noDelay = 1;
    ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    SSL *ssl = SSL_new(context_);
    if (!ssl)
        return;
    SSL_set_fd(ssl, socket_);
    // Sends "localhost" as the server name in the handshake.
    SSL_set_tlsext_host_name(ssl, "localhost");
    if (SSL_connect(ssl) == 1)
        ssl_ = ssl;
    else
        SSL_free(ssl);
}

// Resets both handles, so calling it again only frees a null SSL and skips the descriptor.
void TlsClientConnection::close()
{
    SSL_free(ssl_);
    ssl_ = nullptr;
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
}

bool TlsClientConnection::reopenIfClosed()
{
    if (isClosedByServer()) {
        close();
        open();
    }
    return isSecured();
}

// Loops because one SSL_write may take only part of the bytes. Any failure marks the connection
// closed. Returns true only when everything was written.
bool TlsClientConnection::send(std::string_view bytes)
{
    while (!bytes.empty() && isSecured() && !closed_) {
        const int n = SSL_write(ssl_, bytes.data(), int(bytes.size()));
        if (n <= 0)
            closed_ = true;
        else
            bytes.remove_prefix(size_t(n));
    }
    return bytes.empty();
}

// Bytes accumulate in received_ until a full head and body are present. Anything after the answer
// stays buffered for the next call. An answer without Content-Length is taken to have an empty
// body.
RawAnswer TlsClientConnection::readAnswer()
{
    RawAnswer answer;
    for (;;) {
        const size_t headEnd = received_.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            // Keeps the last header line's CRLF so every line in the loop finds its terminator.
            const std::string head = received_.substr(0, headEnd + 2);
            httplib::Headers headers;
            // Skips the status line.
            size_t at = head.find("\r\n") + 2;
            while (at < head.size()) {
                const size_t end = head.find("\r\n", at);
                const std::string line = head.substr(at, end - at);
                const size_t colon = line.find(':');
                // A line with no colon, or with only spaces after it, is dropped. "Content-Length:
                // 12" gives the name "Content-Length" and the value "12".
                const size_t value = colon == std::string::npos ? colon : line.find_first_not_of(' ', colon + 1);
                if (value != std::string::npos)
                    headers.emplace(line.substr(0, colon), line.substr(value));
                at = end + 2;
            }
            const auto length = headers.find("Content-Length");
            const size_t bodySize = length == headers.end() ? 0 : std::strtoull(length->second.c_str(), nullptr, 10);
            const size_t bodyStart = headEnd + 4;
            if (received_.size() >= bodyStart + bodySize) {
                // The number after the first space, so "HTTP/1.1 404 Not Found" gives 404.
                answer.status = std::atoi(head.c_str() + head.find(' ') + 1);
                answer.body = received_.substr(bodyStart, bodySize);
                const auto type = headers.find("Content-Type");
                answer.contentType = type == headers.end() ? std::string() : type->second;
                received_.erase(0, bodyStart + bodySize);
                return answer;
            }
        }
        char buffer[16 * 1024];
        // Reading from an unsecured or closed connection, end of stream, or an SO_RCVTIMEO expiry
        // all end with a Read error and mark the connection closed.
        const int n = isSecured() && !closed_ ? SSL_read(ssl_, buffer, int(sizeof buffer)) : 0;
        if (n <= 0) {
            closed_ = true;
            answer.error = httplib::Error::Read;
            return answer;
        }
        received_.append(buffer, size_t(n));
    }
}

std::string multipartBody(const QByteArray &file, const std::string &boundary)
{
    return "--" + boundary
           + "\r\nContent-Disposition: form-data; name=\"fileData\"; filename=\"kavro_file_upload.jpg\"\r\n"
           + "Content-Type: application/octet-stream\r\n\r\n" + file.toStdString() + "\r\n--" + boundary + "--\r\n";
}

std::string requestBytes(const std::string &method, const std::string &path, const httplib::Headers &headers,
                         const std::string &body)
{
    // Host is always localhost. Content-Length is added even when the body is empty.
    std::string request = method + " /v1" + path + " HTTP/1.1\r\nHost: localhost\r\n";
    for (const auto &[name, value] : headers)
        request += name + ": " + value + "\r\n";
    return request + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// 1500 ms becomes 1 s plus 500000 µs. Only the current socket gets it; a socket made by a later
// reopen does not.
void TlsClientConnection::setAnswerTimeout(std::chrono::milliseconds timeout)
{
    timeval time{};
    time.tv_sec = time_t(timeout.count() / 1000);
    time.tv_usec = suseconds_t((timeout.count() % 1000) * 1000);
    ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &time, sizeof time);
}

RawAnswer TlsClientConnection::call(const std::string &method, const std::string &path, const httplib::Headers &headers,
                                    const std::string &body)
{
    const std::string request = requestBytes(method, path, headers, body);
    RawAnswer answer;
    // There are at most two attempts. A retry happens only when the first one got no status and
    // buffered no answer bytes, so a request whose answer has begun arriving is never resent.
    for (int attempt = 0; attempt < 2 && answer.status == 0 && received_.empty(); ++attempt) {
        if (!reopenIfClosed())
            break;
        answer = send(request) ? readAnswer() : RawAnswer{0, httplib::Error::Write, {}, {}};
        // Any attempt without a status marks the connection closed, so the next reopenIfClosed
        // reconnects.
        closed_ = closed_ || answer.status == 0;
    }
    return answer;
}

bool TlsClientConnection::isClosedByServer()
{
    // Not POLLIN: the server may have sent what it sends after a handshake (session tickets).
    pollfd fd{socket_, POLLRDHUP, 0};
    // The zero timeout makes the poll a non-blocking check. Once closed_ is set it stays set until
    // open() clears it. An unsecured connection also counts as closed.
    closed_ = closed_ || !isSecured() || (::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLRDHUP | POLLHUP | POLLERR)));
    return closed_;
}

void allowDescriptorsFor(int count)
{
    rlimit files{};
    // The soft limit is raised to four descriptors per count, capped at the hard limit, and never
    // lowered. For example, a count of 300 asks for 1200.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < rlim_t(4 * count)) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4 * count);
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
}

void blockSigpipe()
{
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // Only the calling thread's mask changes; threads it creates afterwards inherit it. Writes to
    // a closed peer then fail with EPIPE instead of delivering the signal.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
}

}  // namespace backendtest
