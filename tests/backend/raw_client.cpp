#include "backend/raw_client.h"

#include "deployment_settings.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QSslConfiguration>
#include <QSslSocket>

#include <openssl/evp.h>

#include <memory>

namespace backendtest {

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

QByteArray xKeyAt(const QDateTime &time, bool withMicroseconds)
{
    QString text = time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (withMicroseconds)
        text += QStringLiteral("417");
    text += QLatin1Char('Z');
    return encryptWith(text.toUtf8(), QByteArray(deployment::xKeyAesKey), QByteArray::fromHex(deployment::xKeyIvHex));
}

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
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(int(deadline.remainingTime()));
        answer += socket.readAll();
    }
    return answer + socket.readAll();
}

QJsonObject RawAnswer::json() const
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}

std::string RawAnswer::errorKey() const
{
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
    return send("POST", path, {{"X-Key", xKeyAt(QDateTime::currentDateTimeUtc()).toStdString()}},
                QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json; charset=utf-8");
}

RawAnswer RawClient::signInCall(const std::string &path)
{
    return send("POST", path, {{"X-Key", xKeyAt(QDateTime::currentDateTimeUtc()).toStdString()}}, {},
                "application/json; charset=utf-8");
}

RawAnswer RawClient::get(const std::string &path, const QString &token)
{
    return send("GET", path,
                {{"Authorization", "Bearer " + token.toStdString()},
                 {"X-Key", xKeyAt(QDateTime::currentDateTimeUtc()).toStdString()}});
}

RawAnswer RawClient::post(const std::string &path, const QString &token, const QJsonObject &body)
{
    return send("POST", path,
                {{"Authorization", "Bearer " + token.toStdString()},
                 {"X-Key", xKeyAt(QDateTime::currentDateTimeUtc()).toStdString()}},
                QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json; charset=utf-8");
}

QString RawClient::login(const QString &email, const QString &password)
{
    const RawAnswer answer = signInCall("/authentication", {{"email", email}, {"password", password}});
    return answer.status == 200 ? answer.json().value(QStringLiteral("token")).toString() : QString();
}

}  // namespace backendtest
