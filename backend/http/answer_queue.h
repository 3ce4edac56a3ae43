#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string_view>

namespace backend {

// The bytes of an answer that wait to go out to the client, in order. Bytes are copied as they
// come, except those of a body shared beforehand: those are kept by reference to their owner,
// so that many clients reading the same large picture slowly hold one copy of it between them.
class AnswerQueue
{
public:
    // Bytes appended later from within `bytes` are kept by reference, with `owner` alive.
    void share(std::shared_ptr<const void> owner, std::string_view bytes);
    // Forgets the shared body (the pieces already queued keep their owner).
    void endSharing();

    void append(const char *data, size_t size);
    bool empty() const { return pieces_.empty(); }
    // The bytes to send next: the start of what waits.
    std::string_view next() const { return pieces_.empty() ? std::string_view() : pieces_.front().bytes; }
    // `size` bytes of next() have gone out.
    void consume(size_t size);
    void clear();

private:
    struct Piece
    {
        std::shared_ptr<const void> owner;
        std::string_view bytes;
    };
    std::deque<Piece> pieces_;
    std::shared_ptr<const void> sharedOwner_;
    std::string_view shared_;
};

}  // namespace backend
