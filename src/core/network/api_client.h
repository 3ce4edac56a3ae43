#pragma once

#include "core/models/failure.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class EncryptionService;

namespace network {

class SignInExpiry;

enum class Method { Get, Post, Put, Delete };

// Who makes a request: decides its headers and what a 401 answer means.
enum class Access {
    // Authorization, Content-Type (with a JSON body), X-Key. A 401 means the sign-in has ended.
    signedIn,
    // Content-Type (even without a body), X-Key. A 401 is an error answer like any other.
    signIn,
    // Authorization alone (profile pictures).
    bearerOnly,
    // No header at all: addresses outside the back-end (a push notification's picture).
    anonymous,
};

// An error key the back-end may answer with, and the message it gives.
struct ErrorMessage
{
    QString errorKey;
    QString message;
};

// A status and body as received.
struct ApiResponse
{
    int status = 0;
    QByteArray body;
    QByteArray contentType;

    // The body decoded by the charset its content type names; when it names none (or one
    // unknown), as UTF-8 when it is valid UTF-8, else as Latin-1.
    QString text() const;
};

// What a service states about one back-end call; the road does the rest.
//
//     ApiCall::post(ApiPath(u"/authentication"), body).signIn().errors({
//         {"email_or_password_incorrect", "Email ou mot de passe incorrect"}, ...})
struct ApiCall
{
    static ApiCall get(QString path) { return ApiCall(Method::Get, std::move(path), std::nullopt); }
    static ApiCall post(QString path, std::optional<QByteArray> json = std::nullopt)
    {
        return ApiCall(Method::Post, std::move(path), std::move(json));
    }
    static ApiCall put(QString path, std::optional<QByteArray> json = std::nullopt)
    {
        return ApiCall(Method::Put, std::move(path), std::move(json));
    }
    static ApiCall remove(QString path, std::optional<QByteArray> json = std::nullopt)
    {
        return ApiCall(Method::Delete, std::move(path), std::move(json));
    }

    ApiCall &signIn()
    {
        access = Access::signIn;
        declaresJson = true;
        return *this;
    }
    // The JSON content type on a call without a body (the back-end expects it on some).
    ApiCall &jsonContentType()
    {
        declaresJson = true;
        return *this;
    }
    ApiCall &errors(QList<ErrorMessage> messages)
    {
        errorMessages = std::move(messages);
        return *this;
    }
    ApiCall &generic(QString message)
    {
        genericMessage = std::move(message);
        return *this;
    }
    ApiCall &unexpected()
    {
        isUnexpected = true;
        return *this;
    }
    // Runs on an error answer (any status but 200 and the sign-in expiry's 401) before it
    // becomes the call's Failure; whatever it throws counts as an unreadable answer.
    ApiCall &onErrorAnswer(std::function<QCoro::Task<void>(ApiResponse)> observer)
    {
        errorAnswerObserver = std::move(observer);
        return *this;
    }

    Method method;
    QString path;                        // begins with "/"; build it with ApiPath
    std::optional<QByteArray> jsonBody;  // UTF-8 JSON text
    Access access = Access::signedIn;
    // Content-Type "application/json" also without a body (every sign-in call has it).
    bool declaresJson = false;
    // Compared in this order with the errorKey of an error answer.
    QList<ErrorMessage> errorMessages;
    // Message of an error answer without a known error key.
    QString genericMessage = Failures::generic;
    // isUnexpected of every failure but the connection and sign-in-expiry ones.
    bool isUnexpected = false;
    std::function<QCoro::Task<void>(ApiResponse)> errorAnswerObserver;

private:
    ApiCall(Method method, QString path, std::optional<QByteArray> json)
        : method(method), path(std::move(path)), jsonBody(std::move(json))
    {
    }
};

// The error key every photo upload knows.
ErrorMessage fileTypeNotSupported();

// Sorts an exception caught on the road: a Failure (and an OwnerGone) passes unchanged, a JSON
// reading error becomes the unreadable-answer failure and anything else the generic one (both
// "Une erreur est survenue"). Call it from a catch block.
[[noreturn]] void rethrowAsFailure(std::exception_ptr error, bool isUnexpected = false);

// The run's one network access manager, shared by every ApiClient and the image cache (one pool
// of connections and TLS sessions). Owned by the locator; a reset of the locator ends it.
QNetworkAccessManager *sharedAccessManager();

// The HTTP client of one service: every back-end call goes through it. It sends the header set
// of the call with a fresh X-Key, limits the whole exchange to appConstants().networkCallDelay()
// seconds (uploads only fail after a long stretch without progress) and turns every outcome
// other than a clean 200 answer into a Failure; a 401 to a signed-in call is reported as the
// sign-in's expiry (SignInExpiry) and fails once the sign-in has ended. Redirects are followed only within the same origin, and answers
// larger than the limits below are refused.
class ApiClient
{
public:
    // Far above any real answer: a larger one is refused as "Une erreur est survenue".
    static inline qint64 maxJsonReplyBytes = 64LL * 1024 * 1024;
    static inline qint64 maxImageReplyBytes = 16LL * 1024 * 1024;
    // An upload that neither sends nor receives anything for this long fails as a lost connection.
    static inline std::chrono::milliseconds uploadStallTimeout{60000};

    // signInExpiry may be null for a client that makes sign-in calls only: a 401 to a
    // signed-in call then fails with the call's generic message.
    explicit ApiClient(const EncryptionService *encryption, SignInExpiry *signInExpiry = nullptr);
    ApiClient(const ApiClient &) = delete;
    ApiClient &operator=(const ApiClient &) = delete;

    // Runs the call; gives the text of the 200 answer.
    QCoro::Task<QString> call(ApiCall call);

    // Runs the call and reads the 200 answer's text with `read`; anything `read` throws that is
    // not a Failure becomes the call's "Une erreur est survenue". Give a lambda without captures
    // (g++ 12 destroys the captures of a lambda temporary inside a co_await expression twice).
    template<typename Read>
    auto call(ApiCall apiCall, Read read) -> QCoro::Task<std::invoke_result_t<Read, const QString &>>
    {
        const bool isUnexpected = apiCall.isUnexpected;
        const QString text = co_await call(std::move(apiCall));
        try {
            co_return read(text);
        } catch (const Failure &) {
            throw;
        } catch (...) {
            throw Failure::unreadableAnswer(isUnexpected);
        }
    }

    // How a file is posted.
    struct UploadOptions
    {
        // The part's file name; empty: the base name of the file sent.
        QString partFileName;
        // A limit on the whole exchange; none: the upload may take as long as it needs.
        std::optional<std::chrono::milliseconds> limit;
        QList<ErrorMessage> errorMessages = {fileTypeNotSupported()};
    };

    // Posts the file as the one multipart part "fileData" of a signed-in call; gives the text
    // of the 200 answer. A limit that runs out gives the connection Failure.
    QCoro::Task<QString> upload(QString path, QString filePath, UploadOptions options);
    QCoro::Task<QString> upload(QString path, QString filePath) { return upload(path, filePath, UploadOptions{}); }

    // Bytes received so far and the answer's announced size (-1 when it announces none).
    using Progress = std::function<void(qint64 received, qint64 total)>;

    // One timed GET of a picture at an absolute address with the headers of `access`; gives the
    // status and body of any answer, telling `progress` of the bytes as they come. Credentials
    // go only to https addresses under the back-end's base URL; any other address is fetched
    // without them. Throws the connection Failure on a time-out or a connection error.
    QCoro::Task<ApiResponse> get(QUrl address, Access access, Progress progress = {});

    // True when `address` lies under appConstants().baseURL() over https.
    static bool isUnderBackend(const QUrl &address);

private:
    // The request with the header set of `access`; `contentType` is added when not empty.
    QCoro::Task<QNetworkRequest> prepare(QUrl address, Access access, QByteArray contentType = {}) const;
    // Sends the request with its method and body (empty: none); the transport never sends it twice.
    QNetworkReply *sendOnce(const QNetworkRequest &request, Method method, std::unique_ptr<QIODevice> body);
    QCoro::Task<ApiResponse> send(QNetworkReply *reply, std::optional<std::chrono::milliseconds> limit, qint64 maxBytes,
                                  Progress progress = {});
    // `sentAuthorization` is the Authorization header the request carried.
    QCoro::Task<QString> answer(ApiResponse response, ApiCall call, QByteArray sentAuthorization);
    QNetworkAccessManager &manager();

    const EncryptionService *m_encryption;
    SignInExpiry *m_signInExpiry;
    QPointer<QNetworkAccessManager> m_manager;
};

}  // namespace network
