#pragma once

#include <QList>
#include <QPointer>

#include <chrono>

class ClockTimer;

namespace testsupport {

// The application's clocks (ClockTimer) in the test's hand: while it lives, every timer the
// application starts runs on it and fires only when advance() passes its time. Zero-time
// timers, the network and the back-end stay real.
class ManualClock
{
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    // Moves the clock on by `duration`: every timer whose time comes fires, in time order (a
    // periodic one each time it falls due), and the work it queues runs before the next.
    void advance(std::chrono::milliseconds duration);
    // How many started timers of that interval wait for their time.
    int pending(std::chrono::milliseconds interval) const;

private:
    class Timer;
    ClockTimer *make(std::chrono::milliseconds interval, bool singleShot, QObject *parent);

    std::chrono::milliseconds m_now{0};
    QList<QPointer<Timer>> m_timers;
};

}  // namespace testsupport
