#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace backend {

// The connections that wait for their client: one thread watches them all (epoll) and hands
// each one on as soon as its socket is ready, or when its time is up.
class WaitingRoom
{
public:
    using Clock = std::chrono::steady_clock;

    // What waits: a socket, and its place among the deadlines while it waits.
    struct Waiter
    {
        explicit Waiter(int socket) : socket(socket) {}
        const int socket;
        std::multimap<Clock::time_point, Waiter *>::iterator waiting;
        bool parked = false;
    };

    // `ready` takes a waiter whose socket is ready, `expired` one whose time is up or that was
    // still waiting when the room stopped; both run on the room's thread, outside its lock.
    WaitingRoom(std::function<void(Waiter *)> ready, std::function<void(Waiter *)> expired);
    ~WaitingRoom();

    WaitingRoom(const WaitingRoom &) = delete;
    WaitingRoom &operator=(const WaitingRoom &) = delete;

    // Waits for `events` (EPOLLIN, EPOLLOUT) on the waiter's socket until `deadline`; false when
    // the room is stopped or cannot watch it (the caller keeps the waiter).
    bool park(Waiter *waiter, uint32_t events, Clock::time_point deadline);
    // Hands a waiter still waiting to `expired` at once, as if its time were up; false when it
    // is not waiting (it is on its way on, or gone).
    bool hurry(Waiter *waiter);

    // Hands every waiter to `expired` and ends the thread. Idempotent.
    void stop();

private:
    void wakeUp() const;
    void leave(Waiter *waiter);
    void run();

    const std::function<void(Waiter *)> ready_;
    const std::function<void(Waiter *)> expired_;
    const int epoll_;
    const int wake_;
    std::mutex mutex_;
    bool stopped_ = false;
    std::multimap<Clock::time_point, Waiter *> deadlines_;
    std::thread thread_;
};

}  // namespace backend
