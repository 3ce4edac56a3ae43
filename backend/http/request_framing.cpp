#include "backend/http/request_framing.h"

#include "backend/http/header_text.h"

#include <climits>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace backend {
namespace {

constexpr size_t npos = std::string_view::npos;

// Past the end of the line that starts at `at` (its '\n'), or npos while it has not all arrived.
size_t endOfLine(std::string_view bytes, size_t at)
{
    const size_t newline = bytes.find('\n', at);
    return newline == npos ? npos : newline + 1;
}

bool isCrLfAlone(std::string_view bytes, size_t from, size_t to)
{
    return to - from == 2 && bytes[from] == '\r';
}

// Past the head's blank line, or npos while it has not all arrived.
size_t endOfHead(std::string_view bytes)
{
    size_t at = endOfLine(bytes, 0);  // past the request line
    while (at != npos) {
        const size_t end = endOfLine(bytes, at);
        if (end == npos || isCrLfAlone(bytes, at, end))
            return end;
        at = end;
    }
    return npos;
}

// Calls `take` with the value of each header of that name in the head (without the spaces
// around it), in order, as httplib keeps them (lines that end in CR LF, values not empty).
template<typename Take>
void forEachHeaderValue(std::string_view head, std::string_view name, Take &&take)
{
    size_t at = endOfLine(head, 0);
    while (at != npos && at < head.size()) {
        const size_t end = endOfLine(head, at);
        std::string_view line = head.substr(at, end - at);
        at = end;
        if (line.size() < 2 || line[line.size() - 2] != '\r')
            continue;
        line.remove_suffix(2);
        const size_t colon = line.find(':');
        if (colon == npos || !equalIgnoringCase(line.substr(0, colon), name))
            continue;
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (!value.empty() && !take(value))
            return;
    }
}

// The value of the head's first header of that name, as httplib reads it.
std::string_view firstHeaderValue(std::string_view head, std::string_view name)
{
    std::string_view first;
    forEachHeaderValue(head, name, [&first](std::string_view value) {
        first = value;
        return false;
    });
    return first;
}

// Whether the head's Content-Length headers, and the items of a list in one, all say the same.
bool lengthsAgree(std::string_view head)
{
    std::optional<std::string_view> length;
    bool agree = true;
    forEachHeaderValue(head, "Content-Length", [&](std::string_view value) {
        for (;;) {
            const size_t comma = value.find(',');
            const std::string_view item = trimmed(value.substr(0, comma));
            agree = agree && (!length || item == *length);
            length = item;
            if (comma == npos)
                return agree;
            value.remove_prefix(comma + 1);
        }
    });
    return agree;
}

// The body's length as httplib reads it: the first Content-Length, 0 without one.
unsigned long long contentLength(std::string_view head)
{
    const std::string_view text = firstHeaderValue(head, "Content-Length");
    return text.empty() ? 0 : std::strtoull(std::string(text).c_str(), nullptr, 10);
}

bool isChunked(std::string_view head)
{
    return equalIgnoringCase(firstHeaderValue(head, "Transfer-Encoding"), "chunked");
}

// The method and target of the request line.
std::pair<std::string_view, std::string_view> methodAndTarget(std::string_view head)
{
    const std::string_view line = head.substr(0, head.find('\r'));
    const size_t methodEnd = line.find(' ');
    if (methodEnd == npos)
        return {line, {}};
    const std::string_view rest = line.substr(methodEnd + 1);
    return {line.substr(0, methodEnd), rest.substr(0, rest.find(' '))};
}

// A chunked body from `at`: past its end, npos while it has not all arrived. A size that is no
// number ends it at once (httplib refuses it there).
size_t endOfChunkedBody(std::string_view bytes, size_t at, size_t maxRequestBytes, bool &tooLarge)
{
    for (;;) {
        const size_t sizeLineEnd = endOfLine(bytes, at);
        if (sizeLineEnd == npos)
            return npos;
        const std::string sizeLine(bytes.substr(at, sizeLineEnd - at));
        char *numberEnd = nullptr;
        const unsigned long long chunk = std::strtoull(sizeLine.c_str(), &numberEnd, 16);
        if (numberEnd == sizeLine.c_str() || chunk == ULLONG_MAX)
            return sizeLineEnd;
        if (chunk == 0)
            return endOfLine(bytes, sizeLineEnd);  // the line after the last chunk
        if (sizeLineEnd > maxRequestBytes || chunk > maxRequestBytes - sizeLineEnd) {
            tooLarge = true;
            return npos;
        }
        at = sizeLineEnd + size_t(chunk);
        if (at > bytes.size())
            return npos;
        const size_t dataLineEnd = endOfLine(bytes, at);
        if (dataLineEnd == npos || !isCrLfAlone(bytes, at, dataLineEnd))
            return dataLineEnd;  // httplib ends the body at a chunk not followed by CR LF
        at = dataLineEnd;
    }
}

}  // namespace

std::optional<RequestFrame> frameRequest(std::string_view bytes, const RequestLimit &limit)
{
    const size_t head = endOfHead(bytes);
    if (head == npos)
        return std::nullopt;
    const std::string_view headBytes = bytes.substr(0, head);
    const auto [method, target] = methodAndTarget(headBytes);
    const RequestAllowance allowance = limit(method, target, headBytes);
    if (allowance.refusal != 0)
        return RequestFrame{head, allowance.refusal};
    const size_t maxRequestBytes = allowance.maxBytes;
    if (isChunked(headBytes)) {
        bool tooLarge = false;
        const size_t end = endOfChunkedBody(bytes, head, maxRequestBytes, tooLarge);
        if (tooLarge)
            return RequestFrame{head, 413};
        return end == npos ? std::nullopt : std::optional(RequestFrame{end, 0});
    }
    if (!lengthsAgree(headBytes))
        return RequestFrame{head, 400};
    const unsigned long long length = contentLength(headBytes);
    if (head > maxRequestBytes || length > maxRequestBytes - head)
        return RequestFrame{head, 413};
    if (head + length > bytes.size())
        return std::nullopt;
    return RequestFrame{head + size_t(length), 0};
}

std::optional<RequestFrame> frameRequest(std::string_view bytes, size_t maxRequestBytes)
{
    return frameRequest(bytes, [maxRequestBytes](std::string_view, std::string_view, std::string_view) {
        return RequestAllowance{maxRequestBytes};
    });
}

std::string_view headerValue(std::string_view head, std::string_view name)
{
    return firstHeaderValue(head, name);
}

std::optional<size_t> requestHeadSize(std::string_view bytes)
{
    const size_t head = endOfHead(bytes);
    return head == npos ? std::nullopt : std::optional(head);
}

std::optional<size_t> announcedRequestSize(std::string_view bytes)
{
    const size_t head = endOfHead(bytes);
    if (head == npos || isChunked(bytes.substr(0, head)))
        return std::nullopt;
    const unsigned long long length = contentLength(bytes.substr(0, head));
    return length > std::numeric_limits<size_t>::max() - head ? std::nullopt : std::optional(head + size_t(length));
}

}  // namespace backend
