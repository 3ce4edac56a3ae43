#pragma once

#include <functional>
#include <memory>

class ClockTimer;

// Runs an action once, `milliseconds` after the last of a burst of run() calls.
class DebounceTime
{
public:
    explicit DebounceTime(int milliseconds);
    ~DebounceTime();
    DebounceTime(const DebounceTime &) = delete;
    DebounceTime &operator=(const DebounceTime &) = delete;

    int milliseconds() const { return m_milliseconds; }
    // Cancels the pending action, if any, and schedules this one.
    void run(std::function<void()> action);

private:
    const int m_milliseconds;
    std::unique_ptr<ClockTimer> m_timer;
    std::function<void()> m_action;
};
