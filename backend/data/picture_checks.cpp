#include "backend/data/picture_checks.h"

#include "backend/data/jpeg_pictures.h"
#include "backend/http/request_log.h"

#include <algorithm>
#include <thread>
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
    // How many checks started before it while it waited for memory.
    size_t passedOver = 0;
    bool running = false;  // given its turn
    bool over = false;
    std::optional<QImage> picture;
    // Wakes its caller once it has its turn or is over.
    std::condition_variable changed;
};

namespace {

// The copies of a picture's bytes that its call holds while the picture is checked, beside what
// decoding it takes: the request as read, the request logged, the call's body and the file's part.
// Measured on the server: an upload of an 8 MB 48-megapixel progressive photo takes 185 to 210 MB
// at its peak, 140 of them decoding it, and one of a 9 MB sequential one 57 to 59 MB, 3 of them
// decoding it.
constexpr size_t bytesCopiesWhileChecked = 6;

// What a check really takes while it runs: decoding its picture, and the copies of its bytes.
size_t checkMemory(const QByteArray &bytes, int side)
{
    return jpegpictures::readingMemory(bytes, side) + bytesCopiesWhileChecked * size_t(bytes.size());
}

std::string megabytes(size_t bytes)
{
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB";
}

}  // namespace

PictureChecks::PictureChecks(Limits limits)
    : limits_(limits), reader_([](const QByteArray &bytes, int side, const std::atomic<bool> &cancelled) {
          return jpegpictures::read(bytes, side, &cancelled);
      }),
      memoryOf_(checkMemory), log_(writeLogLine)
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
    giveTurns();
    check->changed.wait(lock, [&check] { return check->running || check->over; });
    if (check->running) {
        // Its turn: the check runs here, on the caller's worker.
        const Reader reader = reader_;
        lock.unlock();
        QImage picture;
        try {
            picture = reader(check->bytes, check->side, check->cancelled);
        } catch (...) {
            lock.lock();
            end(*check);
            finish(*check, std::nullopt);
            throw;
        }
        lock.lock();
        end(*check);
        // A check cancelled by stop() is refused, whatever the reader made of it.
        finish(*check, check->cancelled ? std::nullopt : std::optional<QImage>(std::move(picture)));
    }
    const bool refused = !check->picture;
    lock.unlock();
    if (refused)
        logRefusal(accountId, "the back-end stops");
    return std::move(check->picture);
}

void PictureChecks::stop()
{
    std::unique_lock lock(mutex_);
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
    idle_.wait(lock, [this] { return runningChecks_.empty(); });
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

PictureChecks::Limits PictureChecks::limits() const
{
    std::lock_guard lock(mutex_);
    return limits_;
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

size_t PictureChecks::running() const
{
    std::lock_guard lock(mutex_);
    return runningChecks_.size();
}

size_t PictureChecks::asked() const
{
    std::lock_guard lock(mutex_);
    size_t waiting = 0;
    for (const auto &[id, account] : accounts_)
        waiting += account.waiting.size();
    return waiting + runningChecks_.size();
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

size_t PictureChecks::runningLimit() const
{
    return limits_.threads > 0 ? limits_.threads : std::max<size_t>(2, std::thread::hardware_concurrency());
}

void PictureChecks::giveTurns()
{
    while (const std::shared_ptr<Check> check = nextCheck()) {
        check->running = true;
        check->changed.notify_one();
    }
}

std::shared_ptr<PictureChecks::Check> PictureChecks::nextCheck()
{
    if (runningChecks_.size() >= runningLimit())
        return nullptr;
    const auto fits = [this](size_t memory) {
        return runningChecks_.empty()
               || (memory <= limits_.runningMemory && runningMemory_ <= limits_.runningMemory - memory);
    };
    // The first in turn that runs no check now and whose next check fits: an account runs one at
    // a time, and keeps its place while it does. A check that does not fit keeps its place too,
    // and is passed over a few times at most: then nothing starts before it.
    std::vector<Check *> passed;
    for (auto next = turn_.begin(); next != turn_.end(); ++next) {
        Account &account = accounts_.at(*next);
        if (account.running > 0)
            continue;
        Check &front = *account.waiting.front();
        if (!fits(front.memory)) {
            if (front.passedOver >= limits_.passes)
                return nullptr;
            passed.push_back(&front);
            continue;
        }
        for (Check *waiting : passed)
            ++waiting->passedOver;
        const QString accountId = *next;
        std::shared_ptr<Check> check = std::move(account.waiting.front());
        account.waiting.pop_front();
        ++account.running;
        turn_.erase(next);
        if (!account.waiting.empty())
            turn_.push_back(accountId);
        runningMemory_ += check->memory;
        peakRunningMemory_ = std::max(peakRunningMemory_, runningMemory_);
        runningChecks_.push_back(check);
        return check;
    }
    return nullptr;
}

void PictureChecks::end(Check &check)
{
    runningChecks_.erase(
        std::find_if(runningChecks_.begin(), runningChecks_.end(),
                     [&check](const std::shared_ptr<Check> &running) { return running.get() == &check; }));
    runningMemory_ -= check.memory;
    --accounts_.at(check.accountId).running;
    // The memory it took is free: the next may fit.
    if (!stopped_)
        giveTurns();
    if (runningChecks_.empty())
        idle_.notify_all();
}

void PictureChecks::finish(Check &check, std::optional<QImage> picture)
{
    check.picture = std::move(picture);
    check.over = true;
    check.changed.notify_one();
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

}  // namespace backend
