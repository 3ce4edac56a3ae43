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
#include <thread>
#include <vector>

namespace backend {

// The checks of uploaded pictures: each picture decoded whole, scaled (jpegpictures::read), on
// threads of their own, a few at a time, since a large photo takes memory and seconds to decode.
//
// The call that needs a check waits for it on its worker, so the checks held at once (waiting
// or running) are few: a check that finds them all taken, or its account already holding its
// share, is refused at once (the call answers "busy"). So only that many workers ever wait for a
// picture and the others serve every other call; an account sends as many pictures at once as
// it likes and holds its share only; and an account runs one check at a time, so another
// account's picture always finds a thread free of that account.
//
// stop() refuses the checks waiting, cancels those running (the decoder reads its input a little
// at a time and is given no more) and waits for them to end: a fraction of a second.
class PictureChecks
{
public:
    // Decodes `bytes` as jpegpictures::read does, giving up once `cancelled` turns true.
    using Reader = std::function<QImage(const QByteArray &bytes, int side, const std::atomic<bool> &cancelled)>;

    struct Limits
    {
        size_t threads = 2;        // the checks run at once
        size_t held = 8;           // the checks waiting or running, all accounts together
        size_t heldByAccount = 2;  // those of one account
    };

    explicit PictureChecks(Limits limits);
    PictureChecks() : PictureChecks(Limits{}) {}
    ~PictureChecks();
    PictureChecks(const PictureChecks &) = delete;
    PictureChecks &operator=(const PictureChecks &) = delete;

    // The picture of `bytes` checked for that account: a null picture when it is no whole JPEG
    // picture that decodes; none when no room was left for the check or the checks are stopped.
    std::optional<QImage> read(const QString &accountId, const QByteArray &bytes, int side);

    // Refuses every check until resume(): those waiting at once, those running as they end.
    void stop();
    void resume();

    // --- For tests ------------------------------------------------------------------------
    // The reader of the pictures (by default jpegpictures::read).
    void setReader(Reader reader);
    // The checks waiting or running now.
    size_t held() const;

private:
    struct Check;

    void run();
    // Under the lock: the next check to run, its account running none; null when none may run.
    std::shared_ptr<Check> nextCheck();
    // Under the lock: the check is over; its caller wakes.
    void finish(Check &check, std::optional<QImage> picture);

    const Limits limits_;
    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable finished_;
    Reader reader_;
    std::deque<std::shared_ptr<Check>> waiting_;
    std::vector<std::shared_ptr<Check>> running_;
    std::map<QString, size_t> heldBy_;
    size_t held_ = 0;
    bool stopped_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace backend
