/*
 * Keeps outgoing bytes as a deque of pieces, each a view plus the owner that keeps those bytes
 * alive. append() either refers into the body registered by share() or copies the bytes into a
 * string it owns. next() and consume() drain from the front, trimming pieces and popping each one
 * once it is empty.
 */
#include "backend/http/answer_queue.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace backend {

void AnswerQueue::share(std::shared_ptr<const void> owner, std::string_view bytes)
{
    sharedOwner_ = std::move(owner);
    shared_ = bytes;
}

void AnswerQueue::endSharing()
{
    sharedOwner_.reset();
    shared_ = {};
}

void AnswerQueue::append(const char *data, size_t size)
{
    if (size == 0)
        return;
    // Pointers into different objects compare through std::less, which orders them all.
    const std::less<const char *> before;
    // Bytes are referenced only when the whole range from data to data + size lies inside the
    // shared body. A range that starts inside but runs past its end is copied.
    if (!shared_.empty() && !before(data, shared_.data()) && !before(shared_.data() + shared_.size(), data)
        && size <= size_t(shared_.data() + shared_.size() - data)) {
        pieces_.push_back({sharedOwner_, std::string_view(data, size)});
        return;
    }
    auto copy = std::make_shared<const std::string>(data, size);
    const std::string_view bytes(*copy);
    pieces_.push_back({std::move(copy), bytes});
}

void AnswerQueue::consume(size_t size)
{
    // When size exceeds what waits, the loop simply stops once the deque is empty.
    while (size > 0 && !pieces_.empty()) {
        Piece &front = pieces_.front();
        const size_t taken = std::min(size, front.bytes.size());
        front.bytes.remove_prefix(taken);
        size -= taken;
        if (front.bytes.empty())
            pieces_.pop_front();
    }
}

void AnswerQueue::clear()
{
    pieces_.clear();
    endSharing();
}

}  // namespace backend
