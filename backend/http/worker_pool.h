#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace backend {

// The threads that serve the server's requests. A worker starts only when a job comes and no
// worker is free, up to the most allowed; a free worker takes the next job. Each thread keeps
// resident what its requests touched (its stack, its allocator's arena), so requests that come
// one after another stay on the few threads they need, instead of going round a large fixed
// pool and leaving every one of its threads resident.
class WorkerPool
{
public:
    explicit WorkerPool(size_t maxWorkers);
    ~WorkerPool();

    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    void enqueue(std::function<void()> job);
    // Runs the jobs still queued, then ends every worker. Jobs queued afterwards by a running
    // job are run too; none is taken once the last worker has ended.
    void shutdown();

    // The workers started so far, and those waiting for a job.
    size_t workerCount() const;
    size_t idleCount() const;

private:
    void work();

    const size_t maxWorkers_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool shuttingDown_ = false;
};

}  // namespace backend
