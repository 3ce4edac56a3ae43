#include "features/new_session/utils/periodic_timer.h"

#include <QTimer>

namespace {

PeriodicTimer::Factory &factory()
{
    static PeriodicTimer::Factory theFactory;
    return theFactory;
}

class QtPeriodicTimer : public PeriodicTimer
{
public:
    QtPeriodicTimer(std::chrono::milliseconds interval, QObject *parent) : PeriodicTimer(parent)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &PeriodicTimer::tick);
        m_timer.start(interval);
    }

    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

}  // namespace

PeriodicTimer *PeriodicTimer::create(std::chrono::milliseconds interval, QObject *parent)
{
    if (factory())
        return factory()(interval, parent);
    return new QtPeriodicTimer(interval, parent);
}

void PeriodicTimer::setFactory(Factory newFactory)
{
    factory() = std::move(newFactory);
}
