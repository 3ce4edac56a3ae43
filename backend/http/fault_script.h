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

    // A fault taken for a call, with the clearing it belongs to: a clear() after the take ends
    // its delay, even one that clears before the delay has begun.
    struct Taken
    {
        Fault fault;
        unsigned generation = 0;
    };

    // The fault for a call whose path can be written in any of `pathForms` (raw, decoded, route
    // pattern), counted as used.
    std::optional<Taken> take(const std::string &method, const std::vector<std::string> &pathForms);
    // Whether a call would take a fault, without taking it.
    bool has(const std::string &method, const std::vector<std::string> &pathForms);

    // Waits the taken fault's delay, or less when the faults are cleared after it was taken or
    // `giveUp` turns true.
    void wait(const Taken &taken, const std::function<bool()> &giveUp);

private:
    using Key = std::pair<std::string, std::string>;

    std::mutex mutex_;
    std::condition_variable cleared_;
    unsigned generation_ = 0;
    std::map<Key, Fault> faults_;
};

}  // namespace backend
