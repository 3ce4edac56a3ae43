#include "backend/data/picture_checks.h"

#include "backend/data/jpeg_pictures.h"
#include "backend/http/request_log.h"

#include <algorithm>
#include <utility>

namespace backend {

struct PictureChecks::Check
{
    QString accountId;
    QByteArray bytes;
    int side = 0;
    size_t memory = 0;     // what its decoding takes, as its header tells it
    bool granted = false;  // it holds a place granted to its upload
    std::atomic<bool> cancelled = false;
    bool over = false;
    std::optional<QImage> picture;
};

namespace {

std::string megabytes(size_t bytes)
{
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB";
}

}  // namespace

PictureChecks::PictureChecks(Limits limits)
    : limits_(limits), reader_([](const QByteArray &bytes, int side, const std::atomic<bool> &cancelled) {
          return jpegpictures::read(bytes, side, &cancelled);
      }),
      memoryOf_(jpegpictures::readingMemory), log_(writeLogLine)
{
}

PictureChecks::~PictureChecks()
{
    stop();
}

std::string PictureChecks::refusal(const QString &accountId, size_t bytes) const
{
    if (stopped_)
        return "the back-end stops";
    const auto account = accounts_.find(accountId);
    if (account != accounts_.end() && account->second.held >= limits_.heldByAccount)
        return "the account already has " + std::to_string(account->second.held) + " pictures waiting or being checked";
    if (held_ >= limits_.held)
        return std::to_string(held_) + " pictures are waiting or being checked, the most held at once";
    if (held_ > 0 && (bytes > limits_.heldBytes || heldBytes_ > limits_.heldBytes - bytes))
        return "the pictures waiting or being checked hold " + megabytes(heldBytes_) + ", and this one would pass "
               + megabytes(limits_.heldBytes);
    return {};
}

void PictureChecks::logRefusal(const QString &accountId, const std::string &reason) const
{
    Log log;
    {
        std::lock_guard lock(mutex_);
        log = log_;
    }
    log("kavro_backend: an uploaded picture of account " + accountId.toStdString() + " is refused (busy): " + reason);
}

PictureChecks::Grant PictureChecks::admit(const QString &accountId, size_t bytes)
{
    std::string reason;
    {
        std::lock_guard lock(mutex_);
        reason = refusal(accountId, bytes);
        if (reason.empty()) {
            Account &account = accounts_[accountId];
            ++account.held;
            ++account.granted;
            ++held_;
            heldBytes_ += bytes;
            peakHeldBytes_ = std::max(peakHeldBytes_, heldBytes_);
            return Grant(this, [this, accountId, bytes](const void *) { release(accountId, bytes); });
        }
    }
    logRefusal(accountId, reason + " (refused from the request's head)");
    return nullptr;
}

void PictureChecks::release(const QString &accountId, size_t bytes)
{
    std::lock_guard lock(mutex_);
    --held_;
    heldBytes_ -= bytes;
    const auto it = accounts_.find(accountId);
    --it->second.granted;
    if (--it->second.held == 0)
        accounts_.erase(it);
}

std::optional<QImage> PictureChecks::read(const QString &accountId, const QByteArray &bytes, int side)
{
    auto check = std::make_shared<Check>();
    check->accountId = accountId;
    check->bytes = bytes;
    check->side = side;
    std::function<size_t(const QByteArray &, int)> memoryOf;
    {
        std::lock_guard lock(mutex_);
        memoryOf = memoryOf_;
    }
    // Read from the header alone, before the check waits.
    check->memory = memoryOf(bytes, side);
    std::unique_lock lock(mutex_);
    // A check of an upload admitted by its head takes the place granted to it.
    const auto found = accounts_.find(accountId);
    check->granted = !stopped_ && found != accounts_.end() && found->second.granted > found->second.checksGranted;
    const std::string reason = check->granted ? std::string() : refusal(accountId, size_t(bytes.size()));
    if (!reason.empty()) {
        lock.unlock();
        logRefusal(accountId, reason);
        return std::nullopt;
    }
    Account &account = accounts_[accountId];
    if (check->granted) {
        ++account.checksGranted;
    } else {
        ++account.held;
        ++held_;
        heldBytes_ += size_t(bytes.size());
        peakHeldBytes_ = std::max(peakHeldBytes_, heldBytes_);
    }
    if (account.waiting.empty())
        turn_.push_back(accountId);
    account.waiting.push_back(check);
    // The threads start with the first check; each ends when the checks stop.
    while (threads_.size() < threadCount())
        threads_.emplace_back([this] { run(); });
    work_.notify_all();
    finished_.wait(lock, [&check] { return check->over; });
    const bool refused = !check->picture;
    lock.unlock();
    if (refused)
        logRefusal(accountId, "the back-end stops");
    return std::move(check->picture);
}

void PictureChecks::stop()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        std::vector<std::shared_ptr<Check>> waiting;
        for (auto &[id, account] : accounts_) {
            for (std::shared_ptr<Check> &check : account.waiting)
                waiting.push_back(std::move(check));
            account.waiting.clear();
        }
        turn_.clear();
        for (const std::shared_ptr<Check> &check : waiting)
            finish(*check, std::nullopt);
        for (const std::shared_ptr<Check> &check : runningChecks_)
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

void PictureChecks::setMemoryOf(std::function<size_t(const QByteArray &, int)> memoryOf)
{
    std::lock_guard lock(mutex_);
    memoryOf_ = std::move(memoryOf);
}

void PictureChecks::setLimits(Limits limits)
{
    std::lock_guard lock(mutex_);
    limits_ = limits;
}

void PictureChecks::setLog(Log log)
{
    std::lock_guard lock(mutex_);
    log_ = std::move(log);
}

size_t PictureChecks::held() const
{
    std::lock_guard lock(mutex_);
    return held_;
}

size_t PictureChecks::peakHeldBytes() const
{
    std::lock_guard lock(mutex_);
    return peakHeldBytes_;
}

size_t PictureChecks::peakRunningMemory() const
{
    std::lock_guard lock(mutex_);
    return peakRunningMemory_;
}

size_t PictureChecks::threadCount() const
{
    return limits_.threads > 0 ? limits_.threads : std::max<size_t>(2, std::thread::hardware_concurrency());
}

std::shared_ptr<PictureChecks::Check> PictureChecks::nextCheck()
{
    if (running_ >= threadCount())
        return nullptr;
    // The first in turn that runs no check now: an account runs one at a time, and keeps its
    // place while it does.
    const auto next = std::find_if(turn_.begin(), turn_.end(),
                                   [this](const QString &accountId) { return accounts_.at(accountId).running == 0; });
    if (next == turn_.end())
        return nullptr;
    const QString accountId = *next;
    Account &account = accounts_.at(accountId);
    // It waits for the memory it takes, and every check after it with it: a large picture is
    // never passed over for ever by smaller ones.
    const size_t memory = account.waiting.front()->memory;
    if (running_ > 0 && (memory > limits_.runningMemory || runningMemory_ > limits_.runningMemory - memory))
        return nullptr;
    std::shared_ptr<Check> check = std::move(account.waiting.front());
    account.waiting.pop_front();
    ++account.running;
    turn_.erase(next);
    if (!account.waiting.empty())
        turn_.push_back(accountId);
    ++running_;
    runningMemory_ += memory;
    peakRunningMemory_ = std::max(peakRunningMemory_, runningMemory_);
    runningChecks_.push_back(check);
    return check;
}

void PictureChecks::finish(Check &check, std::optional<QImage> picture)
{
    check.picture = std::move(picture);
    check.over = true;
    const auto it = accounts_.find(check.accountId);
    // A place granted to the upload stays until its request ends.
    if (check.granted) {
        --it->second.checksGranted;
        return;
    }
    --held_;
    heldBytes_ -= size_t(check.bytes.size());
    if (it != accounts_.end() && --it->second.held == 0)
        accounts_.erase(it);
}

void PictureChecks::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        std::shared_ptr<Check> check;
        work_.wait(lock, [this, &check] { return stopped_ || (check = nextCheck()) != nullptr; });
        if (stopped_ && !check)
            return;
        const Reader reader = reader_;
        lock.unlock();
        QImage picture = reader(check->bytes, check->side, check->cancelled);
        lock.lock();
        runningChecks_.erase(std::find(runningChecks_.begin(), runningChecks_.end(), check));
        --running_;
        runningMemory_ -= check->memory;
        --accounts_.at(check->accountId).running;
        // A check cancelled by stop() is refused, whatever the reader made of it.
        finish(*check, check->cancelled ? std::nullopt : std::optional<QImage>(std::move(picture)));
        finished_.notify_all();
        // The memory it took is free: the next may fit.
        work_.notify_all();
        if (stopped_)
            return;
    }
}

}  // namespace backend
