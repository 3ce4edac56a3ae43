#pragma once

#include <cstddef>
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
    // The body is not waited for (its length passes the most a request may send): the request is
    // its head alone, which httplib refuses; its connection is closed after the answer.
    bool bodyLeftOut = false;
};

// The first request of `bytes`, once it has all arrived; nullopt before. A chunk size that is no
// number ends the request where it stands, for httplib to refuse it as it reads.
std::optional<RequestFrame> frameRequest(std::string_view bytes, size_t maxRequestBytes);

}  // namespace backend
