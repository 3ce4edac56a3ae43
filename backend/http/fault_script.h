#pragma once

#include "backend/http/fault.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backend {

// The faults set by tests, per method and path, and the waiting of their delays.
class FaultScript
{
public:
    void set(const std::string &method, const std::string &path, const Fault &fault);
    // Removes every fault and ends the delays that are running.
    void clear();

    // The fault for a call whose path can be written in any of `pathForms` (raw, decoded, route
    // pattern), counted as used.
    std::optional<Fault> take(const std::string &method, const std::vector<std::string> &pathForms);

    // Waits `delay`, or less when the faults are cleared or `giveUp` turns true.
    void wait(std::chrono::milliseconds delay, const std::function<bool()> &giveUp);

private:
    using Key = std::pair<std::string, std::string>;

    std::mutex mutex_;
    std::condition_variable cleared_;
    unsigned generation_ = 0;
    std::map<Key, Fault> faults_;
};

}  // namespace backend
