#pragma once

#include <QTimer>

#include <functional>

// Runs an action once, `milliseconds` after the last of a burst of run() calls.
class DebounceTime
{
public:
    explicit DebounceTime(int milliseconds);

    int milliseconds() const { return m_timer.interval(); }
    // Cancels the pending action, if any, and schedules this one.
    void run(std::function<void()> action);

private:
    QTimer m_timer;
    std::function<void()> m_action;
};
