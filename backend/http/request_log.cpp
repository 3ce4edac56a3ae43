#include "backend/http/request_log.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Splits off the next CRLF-terminated line.
std::string_view nextLine(std::string_view &text)
{
    const auto end = text.find("\r\n");
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
    return line;
}

}  // namespace

std::string LoggedRequest::path() const
{
    return target.substr(0, target.find('?'));
}

std::optional<std::string> LoggedRequest::header(std::string_view name) const
{
    for (const auto &[key, value] : headers) {
        if (equalsIgnoringCase(key, name))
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

void readRawHead(std::string_view head, LoggedRequest &request)
{
    const std::string_view requestLine = nextLine(head);
    const auto firstBlank = requestLine.find(' ');
    request.method = std::string(requestLine.substr(0, firstBlank));
    const auto lastBlank = requestLine.rfind(' ');
    if (firstBlank != std::string_view::npos && lastBlank > firstBlank)
        request.target = std::string(requestLine.substr(firstBlank + 1, lastBlank - firstBlank - 1));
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
    if (!coding || !equalsIgnoringCase(trimmed(*coding), "chunked"))
        return std::string(tail);
    std::string body;
    while (!tail.empty()) {
        const std::string_view sizeLine = nextLine(tail);
        std::size_t size = 0;
        const auto digits = sizeLine.substr(0, sizeLine.find(';'));
        if (std::from_chars(digits.data(), digits.data() + digits.size(), size, 16).ec != std::errc{} || size == 0
            || size > tail.size())
            break;
        body.append(tail.substr(0, size));
        tail.remove_prefix(std::min(tail.size(), size + 2));
    }
    return body;
}

RequestLog::RequestLog(size_t maxRequests, size_t maxBodyBytes) : maxRequests_(maxRequests), maxBodyBytes_(maxBodyBytes)
{
}

void RequestLog::append(LoggedRequest request)
{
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
    return {requests_.begin(), requests_.end()};
}

void RequestLog::clear()
{
    std::lock_guard lock(mutex_);
    requests_.clear();
    bodyBytes_ = 0;
}

}  // namespace backend
