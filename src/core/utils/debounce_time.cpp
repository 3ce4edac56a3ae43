#include "core/utils/debounce_time.h"

#include "core/utils/clock_timer.h"

#include <chrono>

DebounceTime::DebounceTime(int milliseconds) : m_milliseconds(milliseconds) {}

DebounceTime::~DebounceTime() = default;

void DebounceTime::run(std::function<void()> action)
{
    m_action = std::move(action);
    // A new timer for the new time. The last one may be the timer whose tick is running this
    // (an action that starts the next run): it is stopped now and deleted once its tick is over.
    if (m_timer) {
        m_timer->stop();
        m_timer->disconnect();
        m_timer.release()->deleteLater();
    }
    m_timer.reset(ClockTimer::singleShot(std::chrono::milliseconds(m_milliseconds), nullptr));
    QObject::connect(m_timer.get(), &ClockTimer::tick, [this] {
        // The action may start another run(); take it out first.
        const auto action = std::move(m_action);
        m_action = nullptr;
        if (action)
            action();
    });
}
