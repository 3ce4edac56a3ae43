/*
 * Matches a call's method and raw path against routes, gives handlers a parsed view of the call,
 * and builds their answers in one shape. Router::match tries the routes in the order added. It
 * returns the first whose method agrees and whose pattern has as many segments, each literal
 * segment equal to the percent-decoded raw one, and each "{name}" segment captured decoded.
 * BackendCall reads those params, the query and the JSON body. BackendReply and the shared helpers
 * build the answers; every error is a compact {"errorKey": ...} object.
 */
#include "backend/http/router.h"

#include <QJsonDocument>

namespace {

std::vector<std::string_view> segmentsOf(std::string_view path)
{
    std::vector<std::string_view> segments;
    // A path that does not start with '/' has no segments. A trailing slash adds an empty last
    // segment: "/a/b/" gives "a", "b" and "", so it does not match "/a/b".
    if (path.empty() || path.front() != '/')
        return segments;
    path.remove_prefix(1);
    for (;;) {
        const auto slash = path.find('/');
        segments.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos)
            return segments;
        path.remove_prefix(slash + 1);
    }
}

bool isParameter(std::string_view segment)
{
    // Braces must enclose at least one character; "{}" is compared as a literal.
    return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

QString BackendCall::param(std::string_view name) const
{
    const auto it = pathParams.find(name);
    return it == pathParams.end() ? QString() : it->second;
}

std::optional<QString> BackendCall::queryValue(std::string_view name) const
{
    const auto it = query.find(std::string(name));
    if (it == query.end())
        return std::nullopt;
    return QString::fromStdString(it->second);
}

std::optional<QJsonObject> BackendCall::jsonObject() const
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // An empty or malformed body, or a JSON array, gives nullopt.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QString> BackendCall::jsonText(QLatin1StringView key) const
{
    const auto object = jsonObject();
    // A member that is absent or not a string, a number for instance, gives nullopt rather than
    // being converted.
    if (!object || !object->value(key).isString())
        return std::nullopt;
    return object->value(key).toString();
}

BackendReply BackendReply::json(const QJsonObject &object, int status)
{
    return {status, QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json; charset=utf-8"};
}

BackendReply BackendReply::ok()
{
    return json(QJsonObject());
}

BackendReply BackendReply::error(int status, std::string_view errorKey)
{
    return json({{QStringLiteral("errorKey"), QString::fromUtf8(errorKey.data(), qsizetype(errorKey.size()))}}, status);
}

BackendReply BackendReply::bytes(QByteArray body, std::string contentType)
{
    return {200, std::move(body), std::move(contentType)};
}

BackendReply jsonArray(const QJsonArray &array)
{
    return BackendReply::bytes(QJsonDocument(array).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}

BackendReply badRequest()
{
    return BackendReply::error(400, "bad_request");
}

BackendReply invalidRequest()
{
    return BackendReply::error(400, "invalid_request");
}

BackendReply notFound()
{
    return BackendReply::error(404, "not_found");
}

BackendReply busy()
{
    return BackendReply::error(503, "internal_error");
}

std::optional<qint64> decimal(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Negative values and a leading '+' are refused, as is any text that toLongLong does not
    // accept.
    return ok && value >= 0 && !text.startsWith(u'+') ? std::optional<qint64>(value) : std::nullopt;
}

QJsonValue jsonTextOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

namespace backend {

std::string percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two hex digits after '%'; otherwise the '%' is copied and the scan goes
        // on with the next character. '+' is left alone, and the decoded bytes need not be UTF-8.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(char(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

void Router::add(Route route)
{
    routes_.push_back(std::move(route));
}

std::optional<Router::Match> Router::match(BackendMethod method, std::string_view rawPath) const
{
    const auto segments = segmentsOf(rawPath);
    for (const Route &route : routes_) {
        if (route.method != method)
            continue;
        const auto wanted = segmentsOf(route.pattern);
        if (wanted.size() != segments.size())
            continue;
        Match match{&route, {}};
        bool fits = true;
        for (std::size_t i = 0; i < wanted.size() && fits; ++i) {
            const std::string decoded = percentDecoded(segments[i]);
            if (isParameter(wanted[i]))
                match.params.emplace(std::string(wanted[i].substr(1, wanted[i].size() - 2)), QString::fromUtf8(decoded));
            else
                fits = decoded == wanted[i];
        }
        if (fits)
            return match;
    }
    return std::nullopt;
}

std::optional<BackendMethod> methodFromName(std::string_view name)
{
    // Names match exactly and with case: "get" or "PATCH" give nullopt.
    if (name == "GET")
        return BackendMethod::get;
    if (name == "POST")
        return BackendMethod::post;
    if (name == "PUT")
        return BackendMethod::put;
    if (name == "DELETE")
        return BackendMethod::del;
    return std::nullopt;
}

}  // namespace backend
