#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <limits>

namespace backend {

// The bytes of requests the server holds in memory across all its connections, and the bound
// they may grow to.
class RequestBudget
{
public:
    // Set before any byte is taken. `reserve` of the bound is kept for what take() takes.
    void setBound(size_t bound, size_t reserve = 0) { ceiling_ = bound - std::min(reserve, bound); }

    // Takes `bytes` if they fit within the bound, its reserve left.
    bool tryTake(size_t bytes)
    {
        size_t held = held_.load();
        do {
            if (held > ceiling_ || bytes > ceiling_ - held)
                return false;
        } while (!held_.compare_exchange_weak(held, held + bytes));
        notePeak(held + bytes);
        return true;
    }
    // Takes `bytes` whatever the bound.
    void take(size_t bytes) { notePeak(held_ += bytes); }
    void give(size_t bytes) { held_ -= bytes; }

    size_t held() const { return held_; }
    // The most held at once so far.
    size_t peak() const { return peak_; }

private:
    void notePeak(size_t held)
    {
        size_t peak = peak_.load();
        while (held > peak && !peak_.compare_exchange_weak(peak, held)) {
        }
    }

    size_t ceiling_ = std::numeric_limits<size_t>::max();
    std::atomic<size_t> held_ = 0;
    std::atomic<size_t> peak_ = 0;
};

}  // namespace backend
