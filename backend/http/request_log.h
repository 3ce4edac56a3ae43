#pragma once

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

// Reads the method, target and headers of a raw request head ("POST /x HTTP/1.1\r\nName: value\r\n...\r\n\r\n") into `request`.
void readRawHead(std::string_view head, LoggedRequest &request);
// The body of a raw request: decoded from chunked transfer coding when the head says so.
std::string rawBody(const LoggedRequest &head, std::string_view tail);

class RequestLog
{
public:
    void append(LoggedRequest request);
    std::vector<LoggedRequest> all() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LoggedRequest> requests_;
};

}  // namespace backend
