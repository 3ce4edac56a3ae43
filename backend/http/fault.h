#pragma once

#include <chrono>
#include <string>
#include <string_view>

// A scripted misbehaviour of one route, for tests (LocalBackend::setFault). It replaces the
// route's whole answer, before any check of the request:
// - `delay` first (cut short when the client hangs up, the faults are cleared or the back-end
//   stops, so a delay longer than the client's time-out costs nothing);
// - then `dropConnection` closes the socket without an answer;
// - else a non-zero `status` answers with `body` under `contentType` (any text: an errorKey
//   object, a body that is not JSON...);
// - else (status 0) the route answers as usual, only late.
struct Fault
{
    int status = 0;
    std::string body{};
    std::string contentType = "application/json; charset=utf-8";
    std::chrono::milliseconds delay{0};
    bool dropConnection = false;
    // How many calls the fault answers before the route behaves again; 0 = until clearFaults().
    int times = 0;

    // {"errorKey": key} with that status.
    static Fault errorKey(int status, std::string_view key);
};
