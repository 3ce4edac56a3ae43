/*
 * Builds errorKey faults as compact JSON bodies and keeps the tests' fault table, keyed by method
 * and path, behind one mutex. take() hands out a copy of a fault stamped with the current
 * generation and counts down its uses. clear() bumps the generation and wakes the waiters, which
 * is how wait() ends the delays of faults taken before the clear.
 */
#include "backend/http/fault_script.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

Fault Fault::errorKey(int status, std::string_view key)
{
    const QJsonObject body{{QStringLiteral("errorKey"), QString::fromUtf8(key.data(), qsizetype(key.size()))}};
    Fault fault;
    fault.status = status;
    fault.body = QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
    return fault;
}

namespace backend {

void FaultScript::set(const std::string &method, const std::string &path, const Fault &fault)
{
    std::lock_guard lock(mutex_);
    faults_[{method, path}] = fault;
}

void FaultScript::clear()
{
    {
        std::lock_guard lock(mutex_);
        faults_.clear();
        ++generation_;
    }
    cleared_.notify_all();
}

std::optional<FaultScript::Taken> FaultScript::take(const std::string &method, const std::vector<std::string> &pathForms)
{
    std::lock_guard lock(mutex_);
    // The first form in pathForms that has a fault wins.
    for (const std::string &path : pathForms) {
        const auto it = faults_.find({method, path});
        if (it == faults_.end())
            continue;
        const Fault fault = it->second;
        // The copy keeps the count from before the decrement. A fault with times 0 stays until
        // clear(). With times 2 it answers two calls, the second erasing it, so the third call
        // finds none.
        if (fault.times > 0 && --it->second.times == 0)
            faults_.erase(it);
        return Taken{fault, generation_};
    }
    return std::nullopt;
}

bool FaultScript::has(const std::string &method, const std::vector<std::string> &pathForms)
{
    std::lock_guard lock(mutex_);
    return std::any_of(pathForms.cbegin(), pathForms.cend(), [&](const std::string &path) {
        return faults_.contains({method, path});
    });
}

void FaultScript::wait(const Taken &taken, const std::function<bool()> &giveUp)
{
    // Sliced so that a client hanging up is noticed soon without a wake-up of its own.
    constexpr auto slice = std::chrono::milliseconds(20);
    const auto deadline = std::chrono::steady_clock::now() + taken.fault.delay;
    std::unique_lock lock(mutex_);
    // Stops when a clear() changes the generation, when the deadline passes, or when giveUp
    // returns true.
    while (generation_ == taken.generation && std::chrono::steady_clock::now() < deadline) {
        cleared_.wait_for(lock,
                          std::min<std::chrono::steady_clock::duration>(slice,
                                                                        deadline - std::chrono::steady_clock::now()));
        // giveUp runs without the lock, so it may call has() or take() without deadlocking on this
        // mutex and never blocks other threads' calls.
        lock.unlock();
        const bool stop = giveUp();
        lock.lock();
        if (stop)
            return;
    }
}

}  // namespace backend
