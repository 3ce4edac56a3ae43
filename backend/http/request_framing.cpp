#include "backend/http/request_framing.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <string>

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

bool isSpaceOrTab(char c)
{
    return c == ' ' || c == '\t';
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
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

// The value of the head's first header of that name (without the spaces around it), as httplib
// keeps it.
std::string_view firstHeaderValue(std::string_view head, std::string_view name)
{
    size_t at = endOfLine(head, 0);
    while (at != npos && at < head.size()) {
        const size_t end = endOfLine(head, at);
        std::string_view line = head.substr(at, end - at);
        at = end;
        if (line.size() < 2 || line[line.size() - 2] != '\r')
            continue;
        line.remove_suffix(2);
        while (!line.empty() && isSpaceOrTab(line.back()))
            line.remove_suffix(1);
        const size_t colon = line.find(':');
        if (colon == npos || !equalIgnoringCase(line.substr(0, colon), name))
            continue;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && isSpaceOrTab(value.front()))
            value.remove_prefix(1);
        if (!value.empty())
            return value;
    }
    return {};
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

std::optional<RequestFrame> frameRequest(std::string_view bytes, size_t maxRequestBytes)
{
    const size_t head = endOfHead(bytes);
    if (head == npos)
        return std::nullopt;
    const std::string_view headBytes = bytes.substr(0, head);
    if (equalIgnoringCase(firstHeaderValue(headBytes, "Transfer-Encoding"), "chunked")) {
        bool tooLarge = false;
        const size_t end = endOfChunkedBody(bytes, head, maxRequestBytes, tooLarge);
        if (tooLarge)
            return RequestFrame{head, true};
        return end == npos ? std::nullopt : std::optional(RequestFrame{end, false});
    }
    const std::string_view lengthText = firstHeaderValue(headBytes, "Content-Length");
    const unsigned long long length = lengthText.empty() ? 0
                                                         : std::strtoull(std::string(lengthText).c_str(), nullptr, 10);
    if (head > maxRequestBytes || length > maxRequestBytes - head)
        return RequestFrame{head, true};
    if (head + length > bytes.size())
        return std::nullopt;
    return RequestFrame{head + size_t(length), false};
}

}  // namespace backend
