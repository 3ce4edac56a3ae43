#include "core/utils/clock_timer.h"

#include <QCoro/QCoroSignal>
#include <QTimer>

#include <memory>

namespace {

ClockTimer::Factory &factory()
{
    static ClockTimer::Factory theFactory;
    return theFactory;
}

class QtClockTimer : public ClockTimer
{
public:
    QtClockTimer(std::chrono::milliseconds interval, Kind kind, QObject *parent) : ClockTimer(parent)
    {
        m_timer.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire 5 % early
        m_timer.setSingleShot(kind == Kind::SingleShot);
        connect(&m_timer, &QTimer::timeout, this, &ClockTimer::tick);
        m_timer.start(interval);
    }

    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

}  // namespace

ClockTimer *ClockTimer::create(std::chrono::milliseconds interval, QObject *parent)
{
    return create(interval, Kind::Periodic, parent);
}

ClockTimer *ClockTimer::create(std::chrono::milliseconds interval, Kind kind, QObject *parent)
{
    if (factory() && interval > std::chrono::milliseconds::zero())
        return factory()(interval, kind, parent);
    return new QtClockTimer(interval, kind, parent);
}

QCoro::Task<void> ClockTimer::sleepFor(std::chrono::milliseconds interval)
{
    const std::unique_ptr<ClockTimer> timer(singleShot(interval, nullptr));
    co_await qCoro(timer.get(), &ClockTimer::tick);
}

void ClockTimer::setFactory(Factory newFactory)
{
    factory() = std::move(newFactory);
}

void ClockTimer::setPeriodicFactory(std::function<ClockTimer *(std::chrono::milliseconds, QObject *)> periodic)
{
    factory() = [periodic = std::move(periodic), before = factory()](std::chrono::milliseconds interval, Kind kind,
                                                                     QObject *parent) -> ClockTimer * {
        if (kind == Kind::Periodic)
            return periodic(interval, parent);
        return before ? before(interval, kind, parent) : new QtClockTimer(interval, kind, parent);
    };
}
