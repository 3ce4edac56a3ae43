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
#include <thread>
#include <vector>

namespace backend {

// The checks of uploaded pictures: each picture decoded whole, scaled (jpegpictures::read), on
// threads of their own, since a large photo takes memory and seconds to decode.
//
// The call that needs a check waits for it on its worker, in a queue served in turn over the
// accounts: each time a check may start, it is the next check of the first account in turn that
// runs none now, and that account goes last. So an account's upload waits for at most one check of
// each other account that has checks waiting, however many those send; and since an account runs
// one check at a time, a few accounts never take every thread: another account's upload most
// often starts at once, in a thread free of them. An account holds its share of
// the checks (waiting or running) at most: one more is refused at once, and so is one that would
// take the checks held past their bound in bytes or in number (each holds a worker). As many run
// at once as there are cores, within a bound on the memory they take, each check's memory told by
// its picture's header (jpegpictures::readingMemory): a check that would pass it waits, and the
// ones after it with it, until enough has ended; one runs alone whatever it takes. Each refusal is
// written to the log with the account and why.
//
// stop() refuses the checks waiting, cancels those running (the decoder looks at the cancel flag
// before each line of blocks, of each scan) and waits for them to end: a fraction of a second.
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
        size_t held = 96;                        // the checks waiting or running
        size_t heldByAccount = 2;                // those of one account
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
    // picture takes (by default jpegpictures::readingMemory).
    void setReader(Reader reader);
    void setMemoryOf(std::function<size_t(const QByteArray &bytes, int side)> memoryOf);
    // Other limits, set while no check is held.
    void setLimits(Limits limits);
    // Where refusals are written (by default the standard error, the back-end's log).
    void setLog(Log log);
    // The checks waiting or running now, the most bytes they held at once and the most memory
    // the checks running took at once, as their headers told it.
    size_t held() const;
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
    void run();
    // Under the lock: the next check to run, taken from its account's queue; null when none may
    // run now (no thread free, each account in turn running one, or the next would pass the
    // bound on memory).
    std::shared_ptr<Check> nextCheck();
    // Under the lock: the check is over; its caller wakes.
    void finish(Check &check, std::optional<QImage> picture);
    size_t threadCount() const;

    Limits limits_;
    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable finished_;
    Reader reader_;
    std::function<size_t(const QByteArray &, int)> memoryOf_;
    Log log_;
    std::map<QString, Account> accounts_;
    // The accounts with checks waiting, the next in turn first.
    std::deque<QString> turn_;
    size_t held_ = 0;
    size_t heldBytes_ = 0;
    size_t peakHeldBytes_ = 0;
    size_t running_ = 0;
    size_t runningMemory_ = 0;
    size_t peakRunningMemory_ = 0;
    std::vector<std::shared_ptr<Check>> runningChecks_;
    bool stopped_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace backend
