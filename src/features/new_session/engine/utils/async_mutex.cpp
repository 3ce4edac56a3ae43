#include "features/new_session/engine/utils/async_mutex.h"

#include <QCoreApplication>
#include <QMetaObject>

bool AsyncMutex::Awaiter::await_ready() const noexcept
{
    if (mutex->m_locked)
        return false;
    mutex->m_locked = true;
    return true;
}

void AsyncMutex::Awaiter::await_suspend(std::coroutine_handle<> waiter)
{
    mutex->m_waiters.push_back(waiter);
}

QCoro::Task<AsyncMutex::Guard> AsyncMutex::lock()
{
    co_await Awaiter{this};
    co_return Guard(this);
}

void AsyncMutex::unlock()
{
    if (m_waiters.empty()) {
        m_locked = false;
        return;
    }
    // The lock passes straight to the next waiter; it resumes from the event loop so that the
    // releasing coroutine finishes first and stacks do not grow with the queue.
    const std::coroutine_handle<> next = m_waiters.front();
    m_waiters.pop_front();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [next]() { next.resume(); }, Qt::QueuedConnection);
}
