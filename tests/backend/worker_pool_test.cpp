// The server's workers: calls in turn keep to one thread, calls at once get a worker each up to
// the most allowed and the rest wait their turn, and stopping runs what is queued.
#include "backend/http/worker_pool.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

using backend::WorkerPool;
using testsupport::waitFor;

namespace {

// Holds the jobs that pass through it until it is opened.
class Gate
{
public:
    void pass()
    {
        std::unique_lock lock(mutex_);
        ++waiting_;
        opened_.wait(lock, [this] { return open_; });
    }
    void open()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    int waiting() const
    {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable opened_;
    int waiting_ = 0;
    bool open_ = false;
};

TEST(WorkerPool, CallsInTurnKeepToOneThread)
{
    WorkerPool pool(8);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> done = 0;
    for (int call = 1; call <= 20; ++call) {
        pool.enqueue([&] {
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
            ++done;
        });
        // The next call comes once this one is answered and its worker is free again.
        ASSERT_TRUE(waitFor([&] { return done == call && pool.idleCount() == pool.workerCount(); }));
    }
    EXPECT_EQ(pool.workerCount(), 1u);
    EXPECT_EQ(threads.size(), 1u);
}

TEST(WorkerPool, CallsAtOnceGetAWorkerEachUpToTheMostAndTheRestWait)
{
    WorkerPool pool(4);
    Gate gate;
    std::atomic<int> done = 0;
    for (int call = 0; call < 6; ++call) {
        pool.enqueue([&] {
            gate.pass();
            ++done;
        });
    }
    ASSERT_TRUE(waitFor([&] { return gate.waiting() == 4; }));
    EXPECT_EQ(pool.workerCount(), 4u);
    // Four workers are held at the gate: the two other calls wait in the queue.
    EXPECT_EQ(gate.waiting(), 4);
    EXPECT_EQ(done, 0);

    gate.open();
    ASSERT_TRUE(waitFor([&] { return done == 6; }));
    EXPECT_EQ(pool.workerCount(), 4u);
}

TEST(WorkerPool, StoppingRunsTheQueuedCallsAndThoseTheyQueue)
{
    WorkerPool pool(1);
    Gate gate;
    std::atomic<int> done = 0;
    pool.enqueue([&] {
        gate.pass();
        ++done;
    });
    pool.enqueue([&] {
        ++done;
        pool.enqueue([&] { ++done; });
    });
    pool.enqueue([&] { ++done; });
    ASSERT_TRUE(waitFor([&] { return gate.waiting() == 1; }));

    std::thread stopping([&] { pool.shutdown(); });
    gate.open();
    stopping.join();
    EXPECT_EQ(done, 4);
    EXPECT_EQ(pool.workerCount(), 1u);
}

}  // namespace
