#pragma once

#include <QCoro/QCoroTask>

#include <coroutine>
#include <deque>
#include <utility>

// A lock for coroutines on one thread's event loop: lock() suspends until every earlier
// holder has released it, in the order they asked. The guard releases on destruction.
class AsyncMutex
{
public:
    class Guard
    {
    public:
        explicit Guard(AsyncMutex *mutex) : m_mutex(mutex) {}
        Guard(Guard &&other) noexcept : m_mutex(std::exchange(other.m_mutex, nullptr)) {}
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;
        Guard &operator=(Guard &&) = delete;
        ~Guard()
        {
            if (m_mutex)
                m_mutex->unlock();
        }

    private:
        AsyncMutex *m_mutex;
    };

    AsyncMutex() = default;
    AsyncMutex(const AsyncMutex &) = delete;
    AsyncMutex &operator=(const AsyncMutex &) = delete;

    QCoro::Task<Guard> lock();

private:
    struct Awaiter
    {
        AsyncMutex *mutex;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiter);
        void await_resume() const noexcept {}
    };

    void unlock();

    bool m_locked = false;
    std::deque<std::coroutine_handle<>> m_waiters;
};
