#include "core/utils/debounce_time.h"

#include "core/utils/clock_timer.h"

#include <chrono>

DebounceTime::DebounceTime(int milliseconds) : m_milliseconds(milliseconds) {}

DebounceTime::~DebounceTime() = default;

void DebounceTime::run(std::function<void()> action)
{
    m_action = std::move(action);
    // A new timer for the new time; the action of the last one may be what calls this.
    m_timer.reset(ClockTimer::singleShot(std::chrono::milliseconds(m_milliseconds), nullptr));
    QObject::connect(m_timer.get(), &ClockTimer::tick, [this] {
        // The action may start another run(); take it out first.
        const auto action = std::move(m_action);
        m_action = nullptr;
        if (action)
            action();
    });
}
