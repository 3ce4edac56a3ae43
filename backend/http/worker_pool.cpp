#include "backend/http/worker_pool.h"

#include <system_error>
#include <utility>

namespace backend {

WorkerPool::WorkerPool(size_t maxWorkers) : maxWorkers_(maxWorkers > 0 ? maxWorkers : 1) {}

WorkerPool::~WorkerPool()
{
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Once shutting down, the workers still running take what comes.
        if (!shuttingDown_ && jobs_.size() > idle_ && threads_.size() < maxWorkers_) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error &) {
                // No thread to be had: the job waits for a busy worker, if there is one.
                if (threads_.empty())
                    throw;
            }
        }
    }
    wake_.notify_one();
}

void WorkerPool::shutdown()
{
    {
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
    }
    wake_.notify_all();
    // No worker starts once shutting down: the list no longer changes.
    for (std::thread &thread : threads_) {
        if (thread.joinable())
            thread.join();
    }
}

size_t WorkerPool::workerCount() const
{
    std::lock_guard lock(mutex_);
    return threads_.size();
}

size_t WorkerPool::idleCount() const
{
    std::lock_guard lock(mutex_);
    return idle_;
}

void WorkerPool::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return !jobs_.empty() || shuttingDown_; });
        --idle_;
        if (jobs_.empty())
            return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        // What the job holds goes before the lock is taken again.
        job = nullptr;
        lock.lock();
    }
}

}  // namespace backend
