#include "core/utils/debounce_time.h"

DebounceTime::DebounceTime(int milliseconds)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(milliseconds);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // The action may start another run(); take it out first.
        const auto action = std::move(m_action);
        m_action = nullptr;
        if (action)
            action();
    });
}

void DebounceTime::run(std::function<void()> action)
{
    m_action = std::move(action);
    m_timer.start();
}
