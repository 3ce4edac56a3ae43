/*
 * One thread waits in epoll on every parked socket and on an eventfd, and sleeps no later than the
 * earliest entry of a multimap of deadlines. park registers a socket for a single report and files
 * its deadline; hurry moves that deadline to the clock's first instant; stop sets the flag. Each
 * turn of run takes every woken or overdue waiter out under the lock, then hands it to ready_ or
 * expired_ outside it. The eventfd, marked by a null data pointer, lets park, hurry and stop cut
 * the thread's sleep short.
 */
#include "backend/http/waiting_room.h"

#include "backend/http/tls_io.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace backend {

WaitingRoom::WaitingRoom(std::function<void(Waiter *)> ready, std::function<void(Waiter *)> expired)
    : ready_(std::move(ready)), expired_(std::move(expired)), epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    // The thread starts only once both descriptors exist.
    if (epoll_ < 0 || wake_ < 0)
        throw std::runtime_error("cannot watch connections");
    epoll_event event{};
    event.events = EPOLLIN;
    // The null pointer tells run that an event comes from the eventfd, not from a waiter.
    event.data.ptr = nullptr;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    thread_ = std::thread([this] { run(); });
}

WaitingRoom::~WaitingRoom()
{
    stop();
    ::close(wake_);
    ::close(epoll_);
}

bool WaitingRoom::park(Waiter *waiter, uint32_t events, Clock::time_point deadline)
{
    std::lock_guard lock(mutex_);
    if (stopped_)
        return false;
    epoll_event event{};
    // A client that has closed its side wakes a wait to read (there is nothing more to come),
    // not a wait to write: it may still read what it is sent.
    event.events = events | ((events & EPOLLIN) ? uint32_t(EPOLLRDHUP) : 0u) | uint32_t(EPOLLONESHOT);
    event.data.ptr = waiter;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, waiter->socket, &event) != 0)
        return false;
    // The thread sleeps until the earliest deadline: wake it for an earlier one.
    if (deadlines_.empty() || deadline < deadlines_.begin()->first)
        wakeUp();
    waiter->waiting = deadlines_.emplace(deadline, waiter);
    waiter->parked = true;
    return true;
}

bool WaitingRoom::hurry(Waiter *waiter)
{
    std::lock_guard lock(mutex_);
    if (stopped_ || !waiter->parked)
        return false;
    deadlines_.erase(waiter->waiting);
    // time_point::min sorts before every deadline, so the next turn of run finds it overdue and
    // hands it to expired_.
    waiter->waiting = deadlines_.emplace(Clock::time_point::min(), waiter);
    wakeUp();
    return true;
}

void WaitingRoom::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        wakeUp();
    }
    if (thread_.joinable())
        thread_.join();
}

void WaitingRoom::wakeUp() const
{
    const uint64_t one = 1;
    // The eventfd counter adds up each write; a single read in run clears it.
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
}

// Under the lock: takes the waiter out of the room.
void WaitingRoom::leave(Waiter *waiter)
{
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, waiter->socket, nullptr);
    deadlines_.erase(waiter->waiting);
    waiter->parked = false;
}

void WaitingRoom::run()
{
    // Closing a connection sends its close notice.
    blockSigpipeOnThisThread();
    constexpr int maxEvents = 64;
    epoll_event events[maxEvents];
    std::vector<Waiter *> goOn;
    std::vector<Waiter *> timedOut;
    for (;;) {
        // With no deadline the thread still wakes every second to look at stopped_.
        int timeoutMs = 1000;
        {
            std::lock_guard lock(mutex_);
            if (stopped_)
                break;
            if (!deadlines_.empty()) {
                // A hurried waiter's deadline is the clock's very first instant: no difference
                // is taken with it.
                const auto first = deadlines_.begin()->first;
                const auto now = Clock::now();
                if (first <= now) {
                    timeoutMs = 0;
                } else {
                    // Rounding up keeps the wait from ending just short of the deadline and
                    // turning with nothing due: 1.2 ms left gives 2 ms, and the clamp holds it to
                    // 1000.
                    timeoutMs = int(
                        std::clamp<int64_t>(std::chrono::ceil<std::chrono::milliseconds>(first - now).count(), 0,
                                            timeoutMs));
                }
            }
        }
        const int count = ::epoll_wait(epoll_, events, maxEvents, timeoutMs);
        {
            std::lock_guard lock(mutex_);
            for (int i = 0; i < count; ++i) {
                if (!events[i].data.ptr) {
                    uint64_t value = 0;
                    // Reading empties the counter, so the eventfd stops reporting until the next
                    // wakeUp.
                    [[maybe_unused]] const auto read = ::read(wake_, &value, sizeof value);
                    continue;
                }
                auto *waiter = static_cast<Waiter *>(events[i].data.ptr);
                // leave also drops the deadline, so a waiter woken by its socket is not handed to
                // expired_ in the same turn.
                leave(waiter);
                goOn.push_back(waiter);
            }
            const auto now = Clock::now();
            while (!deadlines_.empty() && deadlines_.begin()->first <= now) {
                Waiter *waiter = deadlines_.begin()->second;
                leave(waiter);
                timedOut.push_back(waiter);
            }
        }
        // The callbacks run outside the lock, so they may park or hurry waiters without blocking
        // the room.
        for (Waiter *waiter : goOn)
            ready_(waiter);
        for (Waiter *waiter : timedOut)
            expired_(waiter);
        goOn.clear();
        timedOut.clear();
    }
    {
        std::lock_guard lock(mutex_);
        // Waiters still parked at stop go to expired_, as none will be woken again.
        while (!deadlines_.empty()) {
            Waiter *waiter = deadlines_.begin()->second;
            leave(waiter);
            timedOut.push_back(waiter);
        }
    }
    for (Waiter *waiter : timedOut)
        expired_(waiter);
}

}  // namespace backend
