#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One request as the back-end received it, for tests that check the bytes a client sends.
struct LoggedRequest
{
    std::string method;
    // Path and query exactly as sent, percent-encoding untouched ("/v1/resetpassword/a%2Bb@x.fr/sendemail").
    std::string target;
    // Header lines in the order and spelling received.
    std::vector<std::pair<std::string, std::string>> headers;
    // Body bytes as sent (a multipart body byte for byte).
    std::string body;

    // The target without its query.
    std::string path() const;
    // Value of the first header of that name (case-insensitive).
    std::optional<std::string> header(std::string_view name) const;
    std::vector<std::string> headerNames() const;
};

namespace backend {

// Writes `line` and its end to the back-end's log (the standard error) in one piece: the lines
// that threads write at once never run together.
void writeLogLine(std::string_view line);

// Reads the method, target and headers of a raw request head ("POST /x HTTP/1.1\r\nName: value\r\n...\r\n\r\n") into `request`.
void readRawHead(std::string_view head, LoggedRequest &request);
// The body of a raw request: decoded from chunked transfer coding when the head says so.
std::string rawBody(const LoggedRequest &head, std::string_view tail);

// The request as it may be kept: no password, code or token in it. The values of the headers
// that carry credentials (Authorization, Cookie...) are masked, and so are those of the fields
// of a JSON or form body whose name says they hold one ("password", "newPassword", "token"...);
// a body of another kind that names one of them is masked whole.
LoggedRequest withoutSecrets(LoggedRequest request);

// The requests received, oldest first. It keeps the latest ones only, within a count and a
// total of body bytes, so that a long-running back-end does not grow without bound, and keeps
// them without their secrets unless told to keep them as sent.
class RequestLog
{
public:
    static constexpr size_t defaultMaxRequests = 4096;
    static constexpr size_t defaultMaxBodyBytes = 96 * 1024 * 1024;

    explicit RequestLog(size_t maxRequests = defaultMaxRequests, size_t maxBodyBytes = defaultMaxBodyBytes,
                        bool keepSecrets = false);

    void append(LoggedRequest request);
    std::vector<LoggedRequest> all() const;
    void clear();

private:
    const size_t maxRequests_;
    const size_t maxBodyBytes_;
    const bool keepSecrets_;
    mutable std::mutex mutex_;
    std::deque<LoggedRequest> requests_;
    size_t bodyBytes_ = 0;
};

}  // namespace backend
