#include "support/manual_clock.h"

#include <QCoro/QCoroSignal>

namespace testsupport {

QCoro::Task<void> ManualClock::wait(std::chrono::milliseconds duration)
{
    m_asked.append(duration);
    ++m_pending;
    co_await qCoro(this, &ManualClock::released);
}

void ManualClock::release()
{
    m_pending = 0;
    emit released();
}

}  // namespace testsupport
