#include "core/network/api_client.h"

#include "core/constants/app_constants.h"
#include "core/network/error_answer.h"
#include "core/network/sent_once_body.h"
#include "core/network/sign_in_expiry.h"
#include "core/network/tls_configuration.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/utils/clock_timer.h"
#include "core/utils/json.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace network {

namespace {

// Errors that mean the exchange never completed at the socket level.
bool isConnectionError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    // The connection closed after the request went out, and it could not be sent again.
    case QNetworkReply::ContentReSendError:
        return true;
    default:
        return false;
    }
}

QByteArray charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parameters = contentType.split(';');
    for (qsizetype i = 1; i < parameters.size(); ++i) {
        const qsizetype equals = parameters[i].indexOf('=');
        if (equals < 0 || parameters[i].left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = parameters[i].mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

// Qt reports an HTTP error status as an error of the reply too (a 404 as ContentNotFoundError,
// a 500 as InternalServerError...). Those answers are read like any other; every other error
// means the answer did not arrive whole.
bool isErrorOfTheStatus(QNetworkReply::NetworkError error, int status)
{
    const bool contentOrServerError = (error >= QNetworkReply::ContentAccessDenied
                                       && error <= QNetworkReply::UnknownContentError)
                                      || (error >= QNetworkReply::InternalServerError
                                          && error <= QNetworkReply::UnknownServerError)
                                      || error == QNetworkReply::ProtocolInvalidOperationError;
    return status >= 400 && contentOrServerError;
}

// The file name of a multipart part, escaped as browsers do.
QByteArray escapedFileName(QString name)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    name.replace(lineBreak, QStringLiteral("%0D%0A")).replace(u'"', QStringLiteral("%22"));
    return name.toUtf8();
}

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

QByteArray verbOf(Method method)
{
    switch (method) {
    case Method::Get:
        return QByteArrayLiteral("GET");
    case Method::Post:
        return QByteArrayLiteral("POST");
    case Method::Put:
        return QByteArrayLiteral("PUT");
    case Method::Delete:
        return QByteArrayLiteral("DELETE");
    }
    Q_UNREACHABLE();
    return {};
}

// Aborts its reply once `limit` passes without a byte sent or received (as Qt's transfer
// time-out does, but on the application's clock). It lives as long as the reply.
class StallWatch : public QObject
{
public:
    StallWatch(QNetworkReply *reply, std::chrono::milliseconds limit) : QObject(reply), m_reply(reply), m_limit(limit)
    {
        connect(reply, &QNetworkReply::uploadProgress, this, &StallWatch::restart);
        connect(reply, &QNetworkReply::downloadProgress, this, &StallWatch::restart);
        connect(reply, &QNetworkReply::finished, this, [this] { m_timer->stop(); });
        restart();
    }

private:
    void restart()
    {
        delete m_timer;
        m_timer = ClockTimer::singleShot(m_limit, this);
        connect(m_timer, &ClockTimer::tick, m_reply, &QNetworkReply::abort);
    }

    QNetworkReply *const m_reply;
    const std::chrono::milliseconds m_limit;
    ClockTimer *m_timer = nullptr;
};

}  // namespace

ErrorMessage fileTypeNotSupported()
{
    return {QStringLiteral("file_type_not_supported"), QStringLiteral("Type de fichier non supporté")};
}

QString ApiResponse::text() const
{
    // QStringDecoder knows every charset name Qt's codecs know (windows-1252, iso-8859-15...),
    // QStringConverter::encodingForName only a handful.
    const QByteArray charset = charsetOf(contentType);
    QStringDecoder named(charset.isEmpty() ? "" : charset.constData());
    if (!charset.isEmpty() && named.isValid()) {
        QString text = named.decode(body);
        if (named.hasError())
            throw std::runtime_error("answer body does not match its charset");
        return text;
    }
    // No charset named (or one unknown): JSON is UTF-8 by default, and a back-end that leaves
    // the charset out most likely sends UTF-8; a body that is not valid UTF-8 is read as
    // Latin-1, which decodes any bytes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(body);
}

void rethrowAsFailure(std::exception_ptr error, bool isUnexpected)
{
    try {
        std::rethrow_exception(error);
    } catch (const Failure &) {
        throw;
    } catch (const OwnerGone &) {
        throw;
    } catch (const JsonFormatError &) {
        throw Failure::unreadableAnswer(isUnexpected);
    } catch (...) {
        throw Failure::generic(Failures::generic, isUnexpected);
    }
}

QNetworkAccessManager *sharedAccessManager()
{
    Locator &registry = locator();
    if (!registry.isRegistered<QNetworkAccessManager>())
        registry.registerLazySingleton<QNetworkAccessManager>([] { return new QNetworkAccessManager; });
    return registry.get<QNetworkAccessManager>();
}

// Taken at construction, so that the manager is created before the service that owns this
// client and outlives it in the locator's reset.
ApiClient::ApiClient(const EncryptionService *encryption, SignInExpiry *signInExpiry)
    : m_encryption(encryption), m_signInExpiry(signInExpiry), m_manager(sharedAccessManager())
{
    Q_ASSERT(m_encryption);
}

QNetworkAccessManager &ApiClient::manager()
{
    if (!m_manager)
        m_manager = sharedAccessManager();
    return *m_manager;
}

namespace {

// The Authorization header of the current sign-in.
QByteArray authorizationHeader()
{
    return "Bearer " + appConstants().token().toUtf8();
}

}  // namespace

QCoro::Task<QNetworkRequest> ApiClient::prepare(QUrl address, Access access, QByteArray contentType) const
{
    QFuture<QSslConfiguration> tls = tlsConfiguration();
    QNetworkRequest request(address);
    request.setSslConfiguration(co_await tls);
    // A redirect to another origin would carry the credentials there.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // The headers of each kind of request, in their order.
    if (access == Access::signedIn || access == Access::bearerOnly)
        request.setRawHeader("Authorization", authorizationHeader());
    if (!contentType.isEmpty())
        request.setRawHeader("Content-Type", contentType);
    if (access == Access::signedIn || access == Access::signIn)
        request.setRawHeader("X-Key", m_encryption->getEncryptedTime().toLatin1());
    co_return request;
}

QNetworkReply *ApiClient::sendOnce(const QNetworkRequest &request, Method method, std::unique_ptr<QIODevice> body)
{
    // Sent as a custom verb, so that the transport adds no header of its own (it gives a POST
    // without a Content-Type a form one) and keeps the query in the address.
    QNetworkReply *reply = manager().sendCustomRequest(request, verbOf(method), body.get());
    body.release()->setParent(reply);
    return reply;
}

QCoro::Task<ApiResponse> ApiClient::send(QNetworkReply *rawReply, std::optional<std::chrono::milliseconds> limitTime,
                                         qint64 maxBytes, Progress progress)
{
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(rawReply);
    // The connections below end with `frame`, a local of this frame.
    QObject frame;
    // The whole exchange is limited: Qt's transfer time-out only measures inactivity.
    ClockTimer *limit = nullptr;
    bool timedOut = false;
    if (limitTime) {
        limit = ClockTimer::singleShot(*limitTime, &frame);
        QObject::connect(limit, &ClockTimer::tick, reply.get(), [&timedOut, &reply] {
            timedOut = true;
            reply->abort();
        });
    }
    // An answer past its limit is cut off as soon as its announced length or its received bytes
    // show it.
    bool tooLarge = false;
    const auto checkSize = [&tooLarge, &reply, maxBytes](qint64 bytes) {
        if (!tooLarge && bytes > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &frame, [&reply, checkSize] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            checkSize(length.toLongLong());
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &frame,
                     [checkSize, &progress, &tooLarge](qint64 received, qint64 total) {
                         checkSize(received);
                         if (progress && !tooLarge)
                             progress(received, total);
                     });
    co_await qCoro(reply.get()).waitForFinished();
    if (limit)
        limit->stop();

    const QNetworkReply::NetworkError error = reply->error();
    if (tooLarge)
        throw std::runtime_error("the answer is larger than its limit");
    // OperationCanceledError without the limit's abort is the stall watch's: the upload stalled.
    if (timedOut || isConnectionError(error) || error == QNetworkReply::OperationCanceledError)
        throw Failure::noConnection();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw std::runtime_error(reply->errorString().toStdString());
    // Whatever the status, an answer Qt could not receive whole (a broken compressed body, a
    // refused redirect...) is no answer.
    if (error != QNetworkReply::NoError && !isErrorOfTheStatus(error, status.toInt()))
        throw std::runtime_error(reply->errorString().toStdString());
    co_return ApiResponse{status.toInt(), reply->readAll(), reply->rawHeader("Content-Type")};
}

QCoro::Task<QString> ApiClient::call(ApiCall call)
{
    try {
        // A JSON body is UTF-8 and says so; a call without one may still name the JSON type.
        QByteArray contentType;
        if (call.jsonBody)
            contentType = QByteArrayLiteral("application/json; charset=utf-8");
        else if (call.declaresJson)
            contentType = QByteArrayLiteral("application/json");
        const QNetworkRequest request = co_await prepare(QUrl(appConstants().baseURL() + call.path), call.access,
                                                         contentType);
        QNetworkReply *reply = sendOnce(request, call.method,
                                        std::make_unique<SentOnceBody>(call.jsonBody.value_or(QByteArray())));
        ApiResponse response = co_await send(reply, std::chrono::seconds(appConstants().networkCallDelay()),
                                             maxJsonReplyBytes);
        co_return co_await answer(std::move(response), std::move(call), request.rawHeader("Authorization"));
    } catch (...) {
        rethrowAsFailure(std::current_exception(), call.isUnexpected);
    }
}

QCoro::Task<QString> ApiClient::upload(QString path, QString filePath, UploadOptions options)
{
    ApiCall call = ApiCall::post(path).errors(std::move(options.errorMessages));
    const QString partName = options.partFileName.isEmpty() ? QFileInfo(filePath).fileName() : options.partFileName;
    try {
        // One part, the file, in the multipart form-data layout.
        const QByteArray boundary = "kavro-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16)
                                    + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        QNetworkRequest request = co_await prepare(QUrl(appConstants().baseURL() + path), Access::signedIn,
                                                   "multipart/form-data; boundary=" + boundary);
        auto file = std::make_unique<QFile>(filePath);
        if (!file->open(QIODevice::ReadOnly))
            throw std::runtime_error("the file to upload cannot be read");
        const QByteArray head = "--" + boundary + "\r\nContent-Type: application/octet-stream\r\n"
                                + "Content-Disposition: form-data; name=\"fileData\"; filename=\""
                                + escapedFileName(partName) + "\"\r\n\r\n";
        const QByteArray tail = "\r\n--" + boundary + "--\r\n";
        QNetworkReply *reply = sendOnce(request, Method::Post,
                                        std::make_unique<SentOnceBody>(head, std::move(file), tail));
        // No limit on the whole exchange (a slow link may take long), only on a stall.
        new StallWatch(reply, uploadStallTimeout);
        ApiResponse response = co_await send(reply, options.limit, maxJsonReplyBytes);
        co_return co_await answer(std::move(response), std::move(call), request.rawHeader("Authorization"));
    } catch (...) {
        rethrowAsFailure(std::current_exception(), call.isUnexpected);
    }
}

bool ApiClient::isUnderBackend(const QUrl &address)
{
    const QUrl base(appConstants().baseURL());
    const QString https = QStringLiteral("https");
    if (!address.isValid() || address.scheme() != https || base.scheme() != https || !address.userInfo().isEmpty()
        || address.host() != base.host() || address.port(443) != base.port(443)) {
        return false;
    }
    QString basePath = base.path();
    if (!basePath.endsWith(u'/'))
        basePath += u'/';
    return address.adjusted(QUrl::NormalizePathSegments).path().startsWith(basePath);
}

QCoro::Task<ApiResponse> ApiClient::get(QUrl address, Access access, Progress progress)
{
    if (access != Access::anonymous && !isUnderBackend(address))
        access = Access::anonymous;
    const QNetworkRequest request = co_await prepare(std::move(address), access);
    co_return co_await send(sendOnce(request, Method::Get, std::make_unique<SentOnceBody>(QByteArray())),
                            std::chrono::seconds(appConstants().networkCallDelay()), maxImageReplyBytes,
                            std::move(progress));
}

QCoro::Task<QString> ApiClient::answer(ApiResponse response, ApiCall call, QByteArray sentAuthorization)
{
    if (response.status == 200)
        co_return response.text();

    if (response.status == 401 && call.access != Access::signIn) {
        // Sent under a sign-in that has ended since (a sign-out, another sign-in): the refusal
        // speaks of that old token, not of the user's current sign-in, which it leaves alone.
        if (!sentAuthorization.isEmpty() && sentAuthorization != authorizationHeader())
            throw Failure::signInExpired();
        if (!m_signInExpiry) {
            qWarning("A signed-in call was answered 401 by a client that cannot end the sign-in");
            throw Failure::generic(call.genericMessage, call.isUnexpected);
        }
        try {
            co_await m_signInExpiry->report();
        } catch (...) {
            // The sign-in could not end (its wipe stopped): the call fails as any other error.
            throw Failure::generic(Failures::generic, call.isUnexpected);
        }
        throw Failure::signInExpired();
    }

    if (call.errorAnswerObserver)
        co_await call.errorAnswerObserver(response);
    if (!call.errorMessages.isEmpty()) {
        const std::optional<QString> errorKey = errorKeyOf(response.text());
        for (const ErrorMessage &known : std::as_const(call.errorMessages)) {
            if (errorKey == known.errorKey)
                throw Failure::refused(known.errorKey, known.message);
        }
    }
    throw Failure::generic(call.genericMessage, call.isUnexpected);
}

}  // namespace network
