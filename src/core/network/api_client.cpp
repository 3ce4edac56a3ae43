#include "core/network/api_client.h"

#include "core/constants/app_constants.h"
#include "core/network/tls_configuration.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/json.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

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

// The file name of a multipart part, escaped as browsers do.
QByteArray escapedFileName(const QString &filePath)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString name = QFileInfo(filePath).fileName();
    name.replace(lineBreak, QStringLiteral("%0D%0A")).replace(u'"', QStringLiteral("%22"));
    return name.toUtf8();
}

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

}  // namespace

ErrorMessage fileTypeNotSupported()
{
    return {QStringLiteral("file_type_not_supported"), QStringLiteral("Type de fichier non supporté")};
}

QString ApiResponse::text() const
{
    const auto encoding = QStringConverter::encodingForName(charsetOf(contentType).constData());
    QStringDecoder decoder(encoding.value_or(QStringConverter::Latin1));
    QString text = decoder.decode(body);
    if (decoder.hasError())
        throw std::runtime_error("answer body does not match its charset");
    return text;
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
ApiClient::ApiClient(const EncryptionService *encryption, UnauthorizedUserService *unauthorizedUser)
    : m_encryption(encryption), m_unauthorizedUser(unauthorizedUser), m_manager(sharedAccessManager())
{
    Q_ASSERT(m_encryption);
}

QNetworkAccessManager &ApiClient::manager()
{
    if (!m_manager)
        m_manager = sharedAccessManager();
    return *m_manager;
}

QCoro::Task<QNetworkRequest> ApiClient::prepare(QUrl address, Access access, bool hasJsonBody) const
{
    QFuture<QSslConfiguration> tls = tlsConfiguration();
    QNetworkRequest request(address);
    request.setSslConfiguration(co_await tls);
    // The headers of each kind of request, in their order.
    if (access == Access::signedIn || access == Access::bearerOnly)
        request.setRawHeader("Authorization", "Bearer " + appConstants().token().toUtf8());
    if (access == Access::signIn || hasJsonBody) {
        request.setRawHeader("Content-Type", hasJsonBody ? QByteArrayLiteral("application/json; charset=utf-8")
                                                         : QByteArrayLiteral("application/json"));
    }
    if (access == Access::signedIn || access == Access::signIn)
        request.setRawHeader("X-Key", m_encryption->getEncryptedTime().toLatin1());
    co_return request;
}

QCoro::Task<ApiResponse> ApiClient::send(QNetworkReply *rawReply, bool limited)
{
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(rawReply);
    // The whole exchange is limited: Qt's transfer time-out only measures inactivity.
    QTimer limit;
    bool timedOut = false;
    if (limited) {
        limit.setSingleShot(true);
        limit.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire 5 % early
        QObject::connect(&limit, &QTimer::timeout, reply.get(), [&timedOut, &reply] {
            timedOut = true;
            reply->abort();
        });
        limit.start(std::chrono::seconds(appConstants().networkCallDelay()));
    }
    co_await qCoro(reply.get()).waitForFinished();
    limit.stop();

    if (timedOut || isConnectionError(reply->error()))
        throw Failure::noConnection();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw std::runtime_error(reply->errorString().toStdString());
    co_return ApiResponse{status.toInt(), reply->readAll(), reply->rawHeader("Content-Type")};
}

QCoro::Task<QString> ApiClient::call(ApiCall call)
{
    try {
        const QNetworkRequest request =
            co_await prepare(QUrl(appConstants().baseURL() + call.path), call.access, call.jsonBody.has_value());
        const QByteArray body = call.jsonBody.value_or(QByteArray());
        QNetworkReply *reply = nullptr;
        switch (call.method) {
        case Method::Get:
            reply = manager().get(request);
            break;
        case Method::Post:
            reply = manager().post(request, body);
            break;
        case Method::Put:
            reply = manager().put(request, body);
            break;
        case Method::Delete:
            reply = call.jsonBody ? manager().sendCustomRequest(request, "DELETE", body)
                                  : manager().deleteResource(request);
            break;
        }
        ApiResponse response = co_await send(reply, true);
        co_return co_await answer(std::move(response), std::move(call));
    } catch (...) {
        rethrowAsFailure(std::current_exception(), call.isUnexpected);
    }
}

QCoro::Task<QString> ApiClient::upload(QString path, QString filePath, QList<ErrorMessage> errorMessages)
{
    ApiCall call = ApiCall::post(path).errors(std::move(errorMessages));
    try {
        const QNetworkRequest request =
            co_await prepare(QUrl(appConstants().baseURL() + path), Access::signedIn, false);
        auto file = std::make_unique<QFile>(filePath);
        if (!file->open(QIODevice::ReadOnly))
            throw std::runtime_error("the file to upload cannot be read");

        auto multiPart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setRawHeader("Content-Type", "application/octet-stream");
        part.setRawHeader("Content-Disposition",
                          "form-data; name=\"fileData\"; filename=\"" + escapedFileName(filePath) + '"');
        part.setBodyDevice(file.get());
        file.release()->setParent(multiPart.get());
        multiPart->append(part);

        QNetworkReply *reply = manager().post(request, multiPart.get());
        multiPart.release()->setParent(reply);
        ApiResponse response = co_await send(reply, false);
        co_return co_await answer(std::move(response), std::move(call));
    } catch (...) {
        rethrowAsFailure(std::current_exception(), call.isUnexpected);
    }
}

QCoro::Task<ApiResponse> ApiClient::get(QUrl address, Access access)
{
    const QNetworkRequest request = co_await prepare(std::move(address), access, false);
    co_return co_await send(manager().get(request), true);
}

QCoro::Task<QString> ApiClient::answer(ApiResponse response, ApiCall call)
{
    if (response.status == 200)
        co_return response.text();

    if (response.status == 401 && call.access != Access::signIn) {
        Q_ASSERT_X(m_unauthorizedUser, "ApiClient", "a signed-in call needs UnauthorizedUserService");
        try {
            co_await m_unauthorizedUser->showUnauthorizedUserDialog(call.removePreviousNavigation);
        } catch (...) {
            // The wipe stopped; the dialog stays up and the call fails as any other error.
            throw Failure::generic(Failures::generic, call.isUnexpected);
        }
        throw Failure::signInExpired();
    }

    if (call.errorAnswerObserver)
        co_await call.errorAnswerObserver(response);
    if (!call.errorMessages.isEmpty()) {
        const QJsonValue errorKey = json::parseObject(response.text().toUtf8()).value(QLatin1StringView("errorKey"));
        for (const ErrorMessage &known : std::as_const(call.errorMessages)) {
            if (errorKey == known.errorKey)
                throw Failure::refused(known.errorKey, known.message);
        }
    }
    throw Failure::generic(call.genericMessage, call.isUnexpected);
}

}  // namespace network
