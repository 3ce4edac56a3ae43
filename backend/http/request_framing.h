#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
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
    // the request may send. 400: its head gives differing Content-Length values. Or the refusal
    // of its allowance (RequestAllowance).
    int refusal = 0;
};

// What a request may send, told from its head.
struct RequestAllowance
{
    // The most bytes it may send, head and body.
    size_t maxBytes = std::numeric_limits<size_t>::max();
    // The status it is refused with from its head alone, its body not read; 0 when it is not.
    int refusal = 0;
    // The body of that refusal's answer and its type; none: the server's own for its status.
    std::string answer{};
    std::string answerType{};
    // What its head was granted (a place the request holds), kept until the request ends: its
    // answer made, or its connection closed before it came whole.
    std::shared_ptr<const void> grant{};
};

// The allowance of a request by its method, its target and its whole head. Called each time the
// bytes of a request not yet whole are framed (the server frames with the allowance its head
// was given once).
using RequestLimit =
    std::function<RequestAllowance(std::string_view method, std::string_view target, std::string_view head)>;

// The first request of `bytes`, once it has all arrived (or, refused, once its head has);
// nullopt before. A chunk size that is no number ends the request where it stands, for httplib
// to refuse it as it reads.
std::optional<RequestFrame> frameRequest(std::string_view bytes, const RequestLimit &limit);
// The same, with one limit for every request.
std::optional<RequestFrame> frameRequest(std::string_view bytes, size_t maxRequestBytes);

// The value of the first header of that name in a request's head, as httplib reads it; empty when
// there is none.
std::string_view headerValue(std::string_view head, std::string_view name);

// The size of the head of the first request of `bytes`, once it has all arrived.
std::optional<size_t> requestHeadSize(std::string_view bytes);
// The size the first request of `bytes` announces, its head and its Content-Length, once its
// head has all arrived; nullopt for a chunked body.
std::optional<size_t> announcedRequestSize(std::string_view bytes);

}  // namespace backend
