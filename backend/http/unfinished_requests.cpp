/*
 * Keeps each connection whose request is not yet whole in one of two lists, under one mutex:
 * heads_ while its head is still coming, in the order the heads began, and bodies_ once hold is
 * given a nonzero headBytes. hold takes a place, closing another through makeRoom when the places
 * held, less those already closing, reach the cap; release takes the place out and settles the
 * closing count. makeRoom makes four passes in a fixed order and stops at the first place that
 * close_ accepts.
 */
#include "backend/http/unfinished_requests.h"

#include <algorithm>
#include <utility>

namespace backend {

UnfinishedRequests::UnfinishedRequests(std::function<bool(Place *)> close, std::function<Clock::time_point()> now)
    : close_(std::move(close)), now_(std::move(now))
{
}

void UnfinishedRequests::setCap(size_t cap)
{
    std::lock_guard lock(mutex_);
    cap_ = cap;
}

void UnfinishedRequests::setRules(const Rules &rules)
{
    std::lock_guard lock(mutex_);
    rules_ = rules;
}

bool UnfinishedRequests::hold(Place &place, size_t bytes, size_t headBytes)
{
    std::lock_guard lock(mutex_);
    if (place.closing_)
        return false;
    const Clock::time_point now = now_();
    if (!place.held_) {
        // Places marked closing stay in the lists until released, so they are left out of the
        // count: each is already on its way out and its place is taken as free.
        if (heads_.size() + bodies_.size() - closing_ >= cap_ && !makeRoom(now))
            return false;
        place.held_ = true;
        place.headWhole_ = false;
        place.began_ = now;
        // at_ lets release and the splice below reach the place without a search; a std::list
        // iterator stays valid across splice.
        place.at_ = heads_.insert(heads_.end(), &place);
    }
    if (headBytes != 0 && !place.headWhole_) {
        bodies_.splice(bodies_.end(), heads_, place.at_);
        place.headWhole_ = true;
        place.bodyBegan_ = now;
        place.lastCame_ = now;
        place.bodyBytes_ = 0;
        place.keepsComing_ = false;
    }
    if (place.headWhole_) {
        // The min keeps the subtraction from wrapping: bytes 100 with headBytes 300 gives a body
        // of 0.
        const size_t bodyBytes = bytes - std::min(bytes, headBytes);
        if (bodyBytes > place.bodyBytes_) {
            place.bodyBytes_ = bodyBytes;
            place.lastCame_ = now;
            // Once set it stays set: with comingOn at 250 ms, body bytes that come 300 ms after
            // the head mark it, while bytes that only came with the head leave it false.
            place.keepsComing_ = place.keepsComing_ || now - place.bodyBegan_ >= rules_.comingOn;
        }
    }
    return true;
}

void UnfinishedRequests::release(Place &place)
{
    std::lock_guard lock(mutex_);
    if (!place.held_)
        return;
    (place.headWhole_ ? bodies_ : heads_).erase(place.at_);
    place.held_ = false;
    if (place.closing_)
        --closing_;
}

bool UnfinishedRequests::isClosing(const Place &place) const
{
    std::lock_guard lock(mutex_);
    return place.closing_;
}

size_t UnfinishedRequests::held() const
{
    std::lock_guard lock(mutex_);
    return heads_.size() + bodies_.size();
}

bool UnfinishedRequests::behind(const Place &place, Clock::time_point now) const
{
    // With headAllowance 2000 ms and 8192 bytes per second, 3 s after the head late is 1 s and due
    // is 8192, so a body of 5000 bytes is behind; a body with no bytes for 2 s is behind whatever
    // its size.
    if (now - place.lastCame_ >= rules_.headAllowance)
        return true;
    const auto late = now - place.bodyBegan_ - rules_.headAllowance;
    if (late <= Clock::duration::zero())
        return false;
    const double due = std::chrono::duration<double>(late).count() * double(rules_.bodyBytesPerSecond);
    return double(place.bodyBytes_) < due;
}

bool UnfinishedRequests::tryClose(Place *place)
{
    if (place->closing_)
        return false;
    place->closing_ = true;
    // The mark is set before the call so close_ sees the place as closing, and taken back on
    // refusal so isClosing gives false and later passes may try it again.
    if (!close_(place)) {
        place->closing_ = false;
        return false;
    }
    ++closing_;
    return true;
}

bool UnfinishedRequests::makeRoom(Clock::time_point now)
{
    // A head still not whole after its allowance, the first begun first (the heads are in the
    // order they began).
    for (Place *place : heads_) {
        // heads_ is in the order the heads began, so once one is within its allowance every later
        // one is too.
        if (now - place->began_ < rules_.headAllowance)
            break;
        if (tryClose(place))
            return true;
    }
    // A body behind the pace.
    for (Place *place : bodies_) {
        if (behind(*place, now) && tryClose(place))
            return true;
    }
    // The head begun first, within its allowance.
    for (Place *place : heads_) {
        if (now - place->began_ < rules_.headAllowance && tryClose(place))
            return true;
    }
    // The body begun first of those that came at once and have not come on since.
    for (Place *place : bodies_) {
        if (!place->keepsComing_ && tryClose(place))
            return true;
    }
    return false;
}

}  // namespace backend
