#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class BackendMethod { get, post, put, del };

// What a route demands of a call before its handler runs.
enum class Guard {
    xKey,          // a valid X-Key (the sign-in calls)
    xKeyAndToken,  // a valid X-Key and a live bearer token (every signed-in call)
    tokenOnly,     // a live bearer token alone (the picture addresses the image cache fetches)
};

// A call as a route handler sees it.
struct BackendCall
{
    std::map<std::string, QString, std::less<>> pathParams;  // "{name}" segments, percent-decoded
    std::multimap<std::string, std::string> query;           // decoded query values
    QByteArray body;
    QString accountId;  // the token's account, for signed-in routes

    QString param(std::string_view name) const;
    std::optional<QString> queryValue(std::string_view name) const;
    // The body as a JSON object, when it is one.
    std::optional<QJsonObject> jsonObject() const;
    // A text member of the JSON body, when the body is an object holding a text there.
    std::optional<QString> jsonText(QLatin1StringView key) const;
};

// A route's answer.
struct BackendReply
{
    int status = 200;
    QByteArray body;
    std::string contentType;

    static BackendReply json(const QJsonObject &object, int status = 200);
    // 200 with an empty JSON object: the calls whose answer carries no data.
    static BackendReply ok();
    // {"errorKey": key}, the form every error answer takes.
    static BackendReply error(int status, std::string_view errorKey);
    static BackendReply bytes(QByteArray body, std::string contentType);
};

// A text, or JSON null when there is none.
QJsonValue jsonTextOrNull(const std::optional<QString> &text);

// The answers the routes share.
BackendReply jsonArray(const QJsonArray &array);
BackendReply badRequest();      // 400 "bad_request"
BackendReply invalidRequest();  // 400 "invalid_request"
BackendReply notFound();        // 404 "not_found"
BackendReply busy();            // 503 "internal_error": no room for the call now
// A number from a path or query: decimal digits only, from 0 on (no sign).
std::optional<qint64> decimal(const QString &text);

using BackendHandler = std::function<BackendReply(const BackendCall &)>;

namespace backend {

std::string percentDecoded(std::string_view text);

struct Route
{
    BackendMethod method;
    std::string pattern;
    Guard guard;
    BackendHandler handler;
    // The call sends a file: its body may be large. Other calls are kept to a small size.
    bool upload = false;
};

// Routes below the base path, matched segment by segment on the raw path so that an encoded
// "/" inside a value (an e-mail address) stays inside its segment.
class Router
{
public:
    struct Match
    {
        const Route *route = nullptr;
        std::map<std::string, QString, std::less<>> params;
    };

    void add(Route route);
    std::optional<Match> match(BackendMethod method, std::string_view rawPath) const;

private:
    std::vector<Route> routes_;
};

std::optional<BackendMethod> methodFromName(std::string_view name);

}  // namespace backend
