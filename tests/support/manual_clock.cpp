/*
 * Swaps the application's timer factory for one that makes virtual timers, each due at the clock's
 * current time plus its interval. advance() fires them one at a time in due order and drains
 * queued events after each tick, so the work a tick starts runs before the next tick. Timers are
 * held through QPointer, so one deleted by its parent drops out of the list. The destructor clears
 * the factory again.
 */
#include "support/manual_clock.h"

#include "core/utils/clock_timer.h"
#include "support/test_support.h"

#include <algorithm>

namespace testsupport {

class ManualClock::Timer : public ClockTimer
{
public:
    Timer(std::chrono::milliseconds interval, bool singleShot, std::chrono::milliseconds due, QObject *parent)
        : ClockTimer(parent), interval(interval), singleShot(singleShot), due(due)
    {
    }

    void stop() override { active = false; }
    bool isActive() const override { return active; }

    void fire()
    {
        // A single-shot timer goes inactive before its tick, so a handler sees it finished. A
        // periodic one moves its due time on by one interval, so advance() can pick it again
        // within the same span.
        if (singleShot)
            active = false;
        else
            due += interval;
        emit tick();
    }

    const std::chrono::milliseconds interval;
    const bool singleShot;
    std::chrono::milliseconds due;
    bool active = true;
};

ManualClock::ManualClock()
{
    ClockTimer::setFactory([this](std::chrono::milliseconds interval, ClockTimer::Kind kind, QObject *parent) {
        return make(interval, kind == ClockTimer::Kind::SingleShot, parent);
    });
}

ManualClock::~ManualClock()
{
    ClockTimer::setFactory({});
}

ClockTimer *ManualClock::make(std::chrono::milliseconds interval, bool singleShot, QObject *parent)
{
    // Due one interval from now: made at 300 ms with a 1000 ms interval, it falls due at 1300 ms.
    auto *timer = new Timer(interval, singleShot, m_now + interval, parent);
    m_timers.append(timer);
    return timer;
}

int ManualClock::pending(std::chrono::milliseconds interval) const
{
    return int(std::count_if(m_timers.cbegin(), m_timers.cend(), [interval](const QPointer<Timer> &timer) {
        return timer && timer->active && timer->interval == interval;
    }));
}

void ManualClock::advance(std::chrono::milliseconds duration)
{
    // The end is fixed up front, so timers created by ticks during the advance fire only if they
    // fall due by it.
    const std::chrono::milliseconds end = m_now + duration;
    drainEvents();
    for (;;) {
        // The next timer due by the end (the first made among equals).
        Timer *next = nullptr;
        for (const QPointer<Timer> &timer : std::as_const(m_timers)) {
            // Strict < keeps the earlier-made timer among equal due times, since the list is in
            // creation order.
            if (timer && timer->active && timer->due <= end && (!next || timer->due < next->due))
                next = timer;
        }
        if (!next)
            break;
        // The clock never moves back, even for a timer already overdue.
        m_now = std::max(m_now, next->due);
        next->fire();
        drainEvents();
        // Drops timers deleted by the tick or by the events it ran.
        m_timers.removeAll(nullptr);
    }
    // From 0, advancing 2500 ms with a 1000 ms periodic timer fires it at 1000 and 2000; the clock
    // ends at 2500 and the timer's next due time is 3000.
    m_now = end;
}

}  // namespace testsupport
