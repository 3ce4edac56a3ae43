#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <limits>
#include <list>
#include <mutex>

namespace backend {

// The connections that hold a request not yet whole: the server keeps a few of them at once,
// and when one more needs a place, this chooses the one that goes, by the progress of its
// request. First a head that is still not whole after its allowance (a client that begins a
// request and sends no more), then a body that has stopped coming or falls behind the pace of an
// upload, then the head begun longest ago, then the body begun longest ago among those that
// came at once and have not come on since. A body that keeps coming at the pace, however long
// it has been coming, is never closed to make room: when only such bodies hold the places, the
// newcomer finds none.
//
// The place of each connection, its progress and its mark "closing" (chosen to make room, on its
// way to be closed) are all kept here, under one lock.
class UnfinishedRequests
{
public:
    using Clock = std::chrono::steady_clock;

    // A connection's place among them. Its fields are this class's, read and written under its
    // lock only.
    class Place
    {
        friend class UnfinishedRequests;
        bool held_ = false;
        bool closing_ = false;
        bool headWhole_ = false;
        std::list<Place *>::iterator at_;
        Clock::time_point began_;      // its request's first bytes came
        Clock::time_point bodyBegan_;  // its head came whole
        Clock::time_point lastCame_;   // its body's last bytes came
        size_t bodyBytes_ = 0;         // the bytes of its body so far
        bool keepsComing_ = false;     // bytes came a while after its head
    };

    struct Rules
    {
        // A head not whole this long after the request's first bytes goes first; so does a body
        // that has had no bytes for as long.
        std::chrono::milliseconds headAllowance{2000};
        // The pace of an upload: a body that has come at least this fast on average since its
        // head, after the head allowance, is never closed to make room...
        size_t bodyBytesPerSecond = 8 * 1024;
        // ... once bytes have come this long after its head: before, it came at once, as a
        // client that sends a part of a request and stops.
        std::chrono::milliseconds comingOn{250};
    };

    // `close` hands a place chosen to make room to be closed at once; it gives false when that
    // cannot be done from where it is called (its connection is not waiting for its client), and
    // another is chosen. It is called under the lock: it may not call back into this class.
    explicit UnfinishedRequests(std::function<bool(Place *)> close, std::function<Clock::time_point()> now = Clock::now);

    UnfinishedRequests(const UnfinishedRequests &) = delete;
    UnfinishedRequests &operator=(const UnfinishedRequests &) = delete;

    // The most places (set before any is held), and the rules of the choice.
    void setCap(size_t cap);
    void setRules(const Rules &rules);

    // The connection's request has `bytes` so far, of which `headBytes` its head when it is whole
    // (0: not whole yet): its progress is noted and, for a connection without a place, one is
    // taken, another closed to make room when all are held. False when none can be had, or when
    // it is being closed: the caller closes it.
    bool hold(Place &place, size_t bytes, size_t headBytes);
    // Its request has come whole, or it closes: its place goes.
    void release(Place &place);
    // Chosen to make room: it closes as soon as a thread has it.
    bool isClosing(const Place &place) const;

    // The places held now, those on their way to be closed included.
    size_t held() const;

private:
    // The body has stopped coming, or is behind the pace, at `now`.
    bool behind(const Place &place, Clock::time_point now) const;
    // Under the lock: closes the one that goes to make room; false when none can go.
    bool makeRoom(Clock::time_point now);
    bool tryClose(Place *place);

    const std::function<bool(Place *)> close_;
    const std::function<Clock::time_point()> now_;
    mutable std::mutex mutex_;
    Rules rules_;
    size_t cap_ = std::numeric_limits<size_t>::max();
    // Those whose head is not whole yet, the first begun first, and those whose body comes.
    std::list<Place *> heads_;
    std::list<Place *> bodies_;
    size_t closing_ = 0;
};

}  // namespace backend
