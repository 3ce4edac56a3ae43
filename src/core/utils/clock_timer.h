#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>
#include <type_traits>

// A timer of the event loop behind a seam, so that tests run the application's clocks
// themselves: every wait that lasts a time (a toast's time, a debounce, a pause, a time-out,
// the player's clocks) goes through one. `create` makes a QTimer-based one unless a test has
// set a factory. A zero interval is no time but "after the queued work": it is always real.
class ClockTimer : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Periodic, SingleShot };
    using Factory = std::function<ClockTimer *(std::chrono::milliseconds interval, Kind kind, QObject *parent)>;

    // A started timer that ticks every `interval`.
    static ClockTimer *create(std::chrono::milliseconds interval, QObject *parent);
    // A started timer of that kind: every `interval`, or once, `interval` from now.
    static ClockTimer *create(std::chrono::milliseconds interval, Kind kind, QObject *parent);
    static ClockTimer *singleShot(std::chrono::milliseconds interval, QObject *parent)
    {
        return create(interval, Kind::SingleShot, parent);
    }
    // Ends `interval` from now.
    static QCoro::Task<void> sleepFor(std::chrono::milliseconds interval);

    // Replaces the timers made from now on; an empty factory restores the real ones.
    static void setFactory(Factory factory);
    // The same for the periodic timers only, with a factory that takes an interval and a
    // parent; the single-shot ones stay with the factory set before.
    template<typename PeriodicFactory>
        requires std::is_invocable_r_v<ClockTimer *, PeriodicFactory, std::chrono::milliseconds, QObject *>
    static void setFactory(PeriodicFactory periodic) { setPeriodicFactory(std::move(periodic)); }

    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void tick();

protected:
    using QObject::QObject;

private:
    static void setPeriodicFactory(std::function<ClockTimer *(std::chrono::milliseconds, QObject *)> periodic);
};
