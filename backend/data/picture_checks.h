#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// The checks of uploaded pictures: each picture decoded whole, scaled (jpegpictures::read), on
// the worker of the call that asks for it once its turn comes, since a large photo takes memory
// and seconds to decode. They have no threads of their own: the server's workers are sized from
// their bound on the checks held (LocalBackend), so that the checks never take the workers the
// other calls need, and these limits have one owner, here.
//
// The turns are given in turn over the accounts: each time a check may start, it is the next
// check of the first account in turn that runs none now, and that account goes last. So an
// account's upload waits for at most one check of each other account that has checks waiting,
// however many those send; and since an account runs one check at a time, a few accounts never
// take every turn: another account's upload most often starts at once. An account holds its share
// of the checks (waiting or running) at most: one more is refused at once, and so is one that
// would take the checks held past their bound in bytes or in number. As many run at once as there
// are cores, within a bound on the memory they take, each check's memory told by its picture's
// header (jpegpictures::readingMemory) with the copies of its bytes that its call holds: a check
// that would pass it waits until enough has ended, and meanwhile a check that fits may start
// before it, a few times at most (Limits::passes), after which nothing starts before it; one runs
// alone whatever it takes. Each refusal is written to the log with the account and why.
//
// stop() refuses the checks waiting, cancels those running (the decoder looks at the cancel flag
// before each line it decodes) and waits for them to end: a fraction of a second.
class PictureChecks
{
public:
    // Decodes `bytes` as jpegpictures::read does, giving up once `cancelled` turns true.
    using Reader = std::function<QImage(const QByteArray &bytes, int side, const std::atomic<bool> &cancelled)>;
    // Writes a line to the back-end's log.
    using Log = std::function<void(const std::string &line)>;

    struct Limits
    {
        size_t threads = 0;                      // the most checks run at once; 0: one a core
        size_t runningMemory = size_t(1) << 30;  // the memory the checks running take
        size_t heldBytes = size_t(96) << 20;     // the bytes of the pictures waiting or running
        size_t held = 96;                        // the checks waiting or running, each on a worker
        size_t heldByAccount = 2;                // those of one account
        // How many checks may start before one that waits for memory, when they fit and it
        // does not: a few, since each that starts may keep it waiting a little longer.
        size_t passes = 4;
    };

    explicit PictureChecks(Limits limits);
    PictureChecks() : PictureChecks(Limits{}) {}
    ~PictureChecks();
    PictureChecks(const PictureChecks &) = delete;
    PictureChecks &operator=(const PictureChecks &) = delete;

    // The picture of `bytes` checked for that account: a null picture when it is no whole JPEG
    // picture that decodes; none when it was refused (no room left for the check, or the checks
    // are stopped).
    std::optional<QImage> read(const QString &accountId, const QByteArray &bytes, int side);

    // A place among the checks, granted to an upload of about `bytes` from that account by its
    // request's head and held until the request ends, so that an upload refused anyway is refused
    // before its body is read and one admitted is not refused once it has come: the check of a
    // picture the account reads meanwhile takes a place granted to it. Null when there is no room
    // now (the refusal is written to the log).
    using Grant = std::shared_ptr<const void>;
    Grant admit(const QString &accountId, size_t bytes);

    // Refuses every check until resume(): those waiting at once, those running as they end.
    void stop();
    void resume();

    // --- For tests ------------------------------------------------------------------------
    // The reader of the pictures (by default jpegpictures::read) and the memory a check of a
    // picture takes (by default jpegpictures::readingMemory and the copies of its bytes).
    void setReader(Reader reader);
    void setMemoryOf(std::function<size_t(const QByteArray &bytes, int side)> memoryOf);
    // Other limits, set while no check is held.
    void setLimits(Limits limits);
    Limits limits() const;
    // Where refusals are written (by default the standard error, the back-end's log).
    void setLog(Log log);
    // The checks waiting or running now, the most bytes they held at once and the most memory
    // the checks running took at once, as their headers told it.
    size_t held() const;
    // The checks given their turn and not yet over.
    size_t running() const;
    // The checks whose callers have asked for their turn and are not over: waiting or running
    // (an upload admitted from its head is held before its check asks).
    size_t asked() const;
    size_t peakHeldBytes() const;
    size_t peakRunningMemory() const;

private:
    struct Check;
    struct Account
    {
        std::deque<std::shared_ptr<Check>> waiting;
        size_t held = 0;           // waiting or running, or granted to an upload
        size_t running = 0;        // 0 or 1
        size_t granted = 0;        // places granted to uploads being read or served
        size_t checksGranted = 0;  // checks that hold one of them
    };

    // Under the lock: why a check of `bytes` from that account finds no room; empty when it does.
    std::string refusal(const QString &accountId, size_t bytes) const;
    void logRefusal(const QString &accountId, const std::string &reason) const;
    // A place granted to an upload of `bytes` goes with its request.
    void release(const QString &accountId, size_t bytes);
    // Under the lock: gives their turn to the checks that may start now, and wakes their callers.
    void giveTurns();
    // Under the lock: the next check to start, taken from its account's queue; null when none may
    // start now (as many running as may, each account in turn running one, or the next would pass
    // the bound on memory and has been passed over enough).
    std::shared_ptr<Check> nextCheck();
    // Under the lock: the check given its turn has ended (its caller has read the picture, or
    // given up); what it held is free for the next.
    void end(Check &check);
    // Under the lock: the check is over; its caller wakes.
    void finish(Check &check, std::optional<QImage> picture);
    size_t runningLimit() const;

    Limits limits_;
    mutable std::mutex mutex_;
    // Wakes stop() when the last check running ends.
    std::condition_variable idle_;
    Reader reader_;
    std::function<size_t(const QByteArray &, int)> memoryOf_;
    Log log_;
    std::map<QString, Account> accounts_;
    // The accounts with checks waiting, the next in turn first.
    std::deque<QString> turn_;
    size_t held_ = 0;
    size_t heldBytes_ = 0;
    size_t peakHeldBytes_ = 0;
    size_t runningMemory_ = 0;
    size_t peakRunningMemory_ = 0;
    std::vector<std::shared_ptr<Check>> runningChecks_;
    bool stopped_ = false;
};

}  // namespace backend
