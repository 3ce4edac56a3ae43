#include "backend/data/picture_checks.h"

#include "backend/data/jpeg_pictures.h"

#include <algorithm>
#include <utility>

namespace backend {

struct PictureChecks::Check
{
    QString accountId;
    QByteArray bytes;
    int side = 0;
    std::atomic<bool> cancelled = false;
    bool over = false;
    std::optional<QImage> picture;
};

PictureChecks::PictureChecks(Limits limits)
    : limits_(limits), reader_([](const QByteArray &bytes, int side, const std::atomic<bool> &cancelled) {
          return jpegpictures::read(bytes, side, &cancelled);
      })
{
}

PictureChecks::~PictureChecks()
{
    stop();
}

std::optional<QImage> PictureChecks::read(const QString &accountId, const QByteArray &bytes, int side)
{
    auto check = std::make_shared<Check>();
    check->accountId = accountId;
    check->bytes = bytes;
    check->side = side;
    std::unique_lock lock(mutex_);
    size_t &ofAccount = heldBy_[accountId];
    if (stopped_ || held_ >= limits_.held || ofAccount >= limits_.heldByAccount) {
        if (ofAccount == 0)
            heldBy_.erase(accountId);
        return std::nullopt;
    }
    ++ofAccount;
    ++held_;
    waiting_.push_back(check);
    // The threads start with the first check; each ends when the checks stop.
    while (threads_.size() < std::max<size_t>(limits_.threads, 1))
        threads_.emplace_back([this] { run(); });
    work_.notify_all();
    finished_.wait(lock, [&check] { return check->over; });
    return std::move(check->picture);
}

void PictureChecks::stop()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        for (const std::shared_ptr<Check> &check : std::exchange(waiting_, {}))
            finish(*check, std::nullopt);
        for (const std::shared_ptr<Check> &check : running_)
            check->cancelled = true;
        threads.swap(threads_);
    }
    work_.notify_all();
    finished_.notify_all();
    for (std::thread &thread : threads)
        thread.join();
}

void PictureChecks::resume()
{
    std::lock_guard lock(mutex_);
    stopped_ = false;
}

void PictureChecks::setReader(Reader reader)
{
    std::lock_guard lock(mutex_);
    reader_ = std::move(reader);
}

size_t PictureChecks::held() const
{
    std::lock_guard lock(mutex_);
    return held_;
}

std::shared_ptr<PictureChecks::Check> PictureChecks::nextCheck()
{
    const auto runsOne = [this](const QString &accountId) {
        return std::any_of(running_.cbegin(), running_.cend(),
                           [&accountId](const std::shared_ptr<Check> &c) { return c->accountId == accountId; });
    };
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (!runsOne((*it)->accountId)) {
            std::shared_ptr<Check> check = std::move(*it);
            waiting_.erase(it);
            return check;
        }
    }
    return nullptr;
}

void PictureChecks::finish(Check &check, std::optional<QImage> picture)
{
    check.picture = std::move(picture);
    check.over = true;
    --held_;
    const auto it = heldBy_.find(check.accountId);
    if (it != heldBy_.end() && --it->second == 0)
        heldBy_.erase(it);
}

void PictureChecks::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        std::shared_ptr<Check> check;
        work_.wait(lock, [this, &check] { return stopped_ || (check = nextCheck()) != nullptr; });
        if (stopped_) {
            if (check)
                finish(*check, std::nullopt);
            finished_.notify_all();
            return;
        }
        running_.push_back(check);
        const Reader reader = reader_;
        lock.unlock();
        QImage picture = reader(check->bytes, check->side, check->cancelled);
        lock.lock();
        running_.erase(std::find(running_.begin(), running_.end(), check));
        // A check cancelled by stop() is refused, whatever the reader made of it.
        finish(*check, check->cancelled ? std::nullopt : std::optional<QImage>(std::move(picture)));
        finished_.notify_all();
        // Another check of that account may run now.
        work_.notify_all();
    }
}

}  // namespace backend
