#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace backend {

// Where a request ends in the bytes received, read as httplib reads it: the head up to its blank
// line (only lines that end in CR LF count, as httplib skips the others), then the body by its
// chunked coding or its Content-Length, or none. The server reads a request whole before a
// worker serves it, so that a client that sends slowly never holds a worker.
struct RequestFrame
{
    size_t size = 0;  // the bytes of the request at the start of those received
    // The status the request is refused with, 0 when it is not. A refused request is its head
    // alone (its body is not waited for), answered with that status; its connection is closed
    // after the answer, since where its body ends is not known. 413: its body passes the most
    // the request may send. 400: its head gives differing Content-Length values.
    int refusal = 0;
};

// The most bytes a request may send, head and body, by its method and target.
using RequestLimit = std::function<size_t(std::string_view method, std::string_view target)>;

// The first request of `bytes`, once it has all arrived (or, refused, once its head has);
// nullopt before. A chunk size that is no number ends the request where it stands, for httplib
// to refuse it as it reads.
std::optional<RequestFrame> frameRequest(std::string_view bytes, const RequestLimit &limit);
// The same, with one limit for every request.
std::optional<RequestFrame> frameRequest(std::string_view bytes, size_t maxRequestBytes);

// The size of the head of the first request of `bytes`, once it has all arrived.
std::optional<size_t> requestHeadSize(std::string_view bytes);
// The size the first request of `bytes` announces, its head and its Content-Length, once its
// head has all arrived; nullopt for a chunked body.
std::optional<size_t> announcedRequestSize(std::string_view bytes);

}  // namespace backend
