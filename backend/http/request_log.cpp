/*
 * Captures requests as received, for tests, and keeps them in a bounded log that threads share,
 * masking credentials unless told otherwise. readRawHead splits a raw head into method, target and
 * headers, and rawBody undoes chunked coding, so a LoggedRequest holds what the client sent.
 * withoutSecrets masks credential headers and, through maskedBody, secret fields of JSON or form
 * bodies. RequestLog::append masks before taking its lock, then drops the oldest entries until
 * both bounds hold. writeLogLine writes whole lines to the standard error under its own lock.
 */
#include "backend/http/request_log.h"

#include "backend/http/header_text.h"
#include "backend/http/router.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>

namespace {

using backend::equalIgnoringCase;
using backend::trimmed;

// Splits off the next CRLF-terminated line.
std::string_view nextLine(std::string_view &text)
{
    const auto end = text.find("\r\n");
    const std::string_view line = text.substr(0, end);
    // With no CRLF left, the whole rest is the line and the text becomes empty, so loops that run
    // until the text is empty always end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
    return line;
}

// Put in place of each masked value: a header value, a JSON or form field value, or a whole body.
constexpr std::string_view maskedValue = "[redacted]";

std::string lowered(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// A field, header or word that names a password, a code or a token.
bool namesSecret(std::string_view name)
{
    // Only the exact name "code" counts, while the other words match anywhere: "newPassword" and
    // "accessToken" are secret, "zipcode" is not.
    const std::string lower = lowered(name);
    return lower == "code" || lower.find("password") != std::string::npos || lower.find("token") != std::string::npos
           || lower.find("secret") != std::string::npos;
}

bool mentionsSecret(std::string_view text)
{
    const std::string lower = lowered(text);
    // Unlike namesSecret, "code" matches inside any word here, so a body holding "barcode" or
    // "encoded" counts.
    for (const char *word : {"password", "token", "secret", "code"}) {
        if (lower.find(word) != std::string::npos)
            return true;
    }
    return false;
}

bool isCredentialHeader(std::string_view name)
{
    return equalIgnoringCase(name, "Authorization") || equalIgnoringCase(name, "Proxy-Authorization")
           || equalIgnoringCase(name, "Cookie");
}

// Masks the values of secret fields, at any depth; true when it masked one.
bool maskSecrets(QJsonValue &value);

bool maskSecrets(QJsonObject &object)
{
    bool masked = false;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A secret-named key has its value replaced whatever its type, objects and arrays
        // included, so nothing below it is searched; a null value stays null.
        if (namesSecret(it.key().toStdString()) && !it.value().isNull()) {
            it.value() = QString::fromLatin1(maskedValue.data(), qsizetype(maskedValue.size()));
            masked = true;
            continue;
        }
        // The recursion works on a copy, which is written back only when something in it was
        // masked, so untouched members stay as they were.
        QJsonValue value = it.value();
        if (maskSecrets(value)) {
            it.value() = value;
            masked = true;
        }
    }
    return masked;
}

bool maskSecrets(QJsonValue &value)
{
    if (value.isObject()) {
        // toObject and toArray give copies: the masked copy must be assigned back to value for the
        // caller to see it.
        QJsonObject object = value.toObject();
        if (!maskSecrets(object))
            return false;
        value = object;
        return true;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        bool masked = false;
        for (auto it = array.begin(); it != array.end(); ++it) {
            QJsonValue item = *it;
            if (maskSecrets(item)) {
                *it = item;
                masked = true;
            }
        }
        if (masked)
            value = array;
        return masked;
    }
    return false;
}

// A form body ("a=1&password=x") with the values of its secret fields masked.
std::string maskedForm(std::string_view form)
{
    std::string out;
    for (;;) {
        const auto end = form.find('&');
        const std::string_view pair = form.substr(0, end);
        const auto equals = pair.find('=');
        std::string name(pair.substr(0, equals));
        std::replace(name.begin(), name.end(), '+', ' ');
        // The name is compared decoded ('+' as a space, percent escapes resolved), but the pair is
        // written out as sent, and a pair without '=' is kept whole. Example: "a=1&pass%77ord=x"
        // gives "a=1&pass%77ord=[redacted]".
        if (equals != std::string_view::npos && namesSecret(backend::percentDecoded(name)))
            out.append(pair.substr(0, equals + 1)).append(maskedValue);
        else
            out.append(pair);
        // An empty form gives an empty string, and a trailing '&' keeps its empty last pair.
        if (end == std::string_view::npos)
            return out;
        out.push_back('&');
        form.remove_prefix(end + 1);
    }
}

std::string maskedBody(const LoggedRequest &request)
{
    const std::string &body = request.body;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body), &error);
    // JSON is tried first, whatever the Content-Type; only an object or an array is searched, and
    // any other body falls through to the cases below.
    if (error.error == QJsonParseError::NoError && (document.isObject() || document.isArray())) {
        QJsonValue value = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
        // A body with nothing masked is returned byte for byte; only a masked one is serialised
        // again, in compact form, so its spacing may differ from what was sent.
        if (!maskSecrets(value))
            return body;
        const QJsonDocument maskedDocument = value.isObject() ? QJsonDocument(value.toObject())
                                                              : QJsonDocument(value.toArray());
        return maskedDocument.toJson(QJsonDocument::Compact).toStdString();
    }
    // Compared lowercased and by prefix, so parameters such as a charset do not stop the match.
    const std::string type = lowered(request.header("Content-Type").value_or(""));
    if (type.starts_with("application/x-www-form-urlencoded"))
        return maskedForm(body);
    // A file is kept as sent; any other body that names a secret goes whole.
    if (type.starts_with("multipart/form-data") || !mentionsSecret(body))
        return body;
    return std::string(maskedValue);
}

}  // namespace

std::string LoggedRequest::path() const
{
    return target.substr(0, target.find('?'));
}

std::optional<std::string> LoggedRequest::header(std::string_view name) const
{
    // Headers are searched in the order received, so a repeated header gives its first value.
    for (const auto &[key, value] : headers) {
        if (equalIgnoringCase(key, name))
            return value;
    }
    return std::nullopt;
}

std::vector<std::string> LoggedRequest::headerNames() const
{
    std::vector<std::string> names;
    for (const auto &header : headers)
        names.push_back(header.first);
    return names;
}

namespace backend {

void writeLogLine(std::string_view line)
{
    std::string whole;
    whole.reserve(line.size() + 1);
    whole.append(line);
    whole += '\n';
    // One write of a line to a pipe is never split by another's; the lock keeps the lines whole
    // in a file too, and past what a pipe writes at once.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    for (std::string_view left(whole); !left.empty();) {
        // A short write goes on with the rest and an interrupted one is retried; any other
        // failure, or a write of zero bytes, drops the rest of the line.
        const ssize_t written = ::write(STDERR_FILENO, left.data(), left.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        left.remove_prefix(size_t(written));
    }
}

void readRawHead(std::string_view head, LoggedRequest &request)
{
    const std::string_view requestLine = nextLine(head);
    const auto firstBlank = requestLine.find(' ');
    request.method = std::string(requestLine.substr(0, firstBlank));
    // Example: "POST /x HTTP/1.1" has its first blank at 4 and its last at 7, so the target is
    // "/x"; with one blank or none the target is left as it was, though the method is always set.
    const auto lastBlank = requestLine.rfind(' ');
    if (firstBlank != std::string_view::npos && lastBlank > firstBlank)
        request.target = std::string(requestLine.substr(firstBlank + 1, lastBlank - firstBlank - 1));
    // Stops at the first empty line. Lines without a colon are skipped, and headers are appended
    // after any that request already holds.
    for (std::string_view line = nextLine(head); !line.empty(); line = nextLine(head)) {
        const auto colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(trimmed(line.substr(colon + 1))));
    }
}

std::string rawBody(const LoggedRequest &head, std::string_view tail)
{
    const auto coding = head.header("Transfer-Encoding");
    // Only a coding that is exactly "chunked", apart from case and surrounding space, is decoded;
    // any other, "gzip, chunked" included, gives the tail as is.
    if (!coding || !equalIgnoringCase(trimmed(*coding), "chunked"))
        return std::string(tail);
    std::string body;
    while (!tail.empty()) {
        const std::string_view sizeLine = nextLine(tail);
        std::size_t size = 0;
        // Chunk extensions after ';' are ignored. Decoding stops at the zero-size last chunk, at a
        // size that does not parse as hex, or at a chunk longer than what is left, and keeps the
        // chunks before it. Example: "5\r\nhello\r\n0\r\n\r\n" gives "hello".
        const auto digits = sizeLine.substr(0, sizeLine.find(';'));
        if (std::from_chars(digits.data(), digits.data() + digits.size(), size, 16).ec != std::errc{} || size == 0
            || size > tail.size())
            break;
        body.append(tail.substr(0, size));
        // Clamped so that a chunk ending the tail without its CRLF does not run past it.
        tail.remove_prefix(std::min(tail.size(), size + 2));
    }
    return body;
}

LoggedRequest withoutSecrets(LoggedRequest request)
{
    for (auto &[name, value] : request.headers) {
        if (isCredentialHeader(name))
            value = maskedValue;
    }
    // maskedBody reads Content-Type from the same headers, which the masking above leaves as they
    // are.
    request.body = maskedBody(request);
    return request;
}

RequestLog::RequestLog(size_t maxRequests, size_t maxBodyBytes, bool keepSecrets)
    : maxRequests_(maxRequests), maxBodyBytes_(maxBodyBytes), keepSecrets_(keepSecrets)
{
}

void RequestLog::append(LoggedRequest request)
{
    // Masking runs before the lock, so parsing a large body does not hold up other threads.
    if (!keepSecrets_)
        request = withoutSecrets(std::move(request));
    std::lock_guard lock(mutex_);
    bodyBytes_ += request.body.size();
    requests_.push_back(std::move(request));
    // The latest request stays, whatever its size.
    while (requests_.size() > 1 && (requests_.size() > maxRequests_ || bodyBytes_ > maxBodyBytes_)) {
        bodyBytes_ -= requests_.front().body.size();
        requests_.pop_front();
    }
}

std::vector<LoggedRequest> RequestLog::all() const
{
    std::lock_guard lock(mutex_);
    // Copies are taken under the lock, so callers can read them while other threads append.
    return {requests_.begin(), requests_.end()};
}

void RequestLog::clear()
{
    std::lock_guard lock(mutex_);
    requests_.clear();
    bodyBytes_ = 0;
}

}  // namespace backend
