#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace testsupport {

namespace detail {
// QCoro::waitFor never returns when the task throws (its event loop is only quit on success);
// this runner records the outcome and always quits.
template<typename T>
QCoro::Task<void> runToEnd(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &error, bool &done,
                           QEventLoop &loop)
{
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

QCoro::Task<void> runToEnd(QCoro::Task<void> task, std::exception_ptr &error, bool &done, QEventLoop &loop);
}  // namespace detail

// Runs the event loop until the task finishes and returns its value; exceptions reach the test.
template<typename T>
T runTask(QCoro::Task<T> task)
{
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    const QCoro::Task<void> runner = detail::runToEnd(std::move(task), result, error, done, loop);
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

void runTask(QCoro::Task<void> task);

// How many times slower than a quiet machine the tests may run: KAVRO_TEST_TIME_FACTOR (at
// least 1; scripts/test.sh raises it under the sanitizers, CI may raise it on small machines).
double timeFactor();

// How long a test waits for something that must come (an answer of the back-end, a navigation,
// a file): generous, so that only a fault runs it out, and times the factor.
std::chrono::milliseconds patience();
// How long a benchmark's step waits for what must come: a minute, times the factor (the test
// suite runs each benchmark's steps briefly, under the sanitizers too).
int benchmarkStepLimitMs();

// Runs the event loop until `condition` holds or patience runs out; returns the condition.
bool waitFor(const std::function<bool()> &condition);

// Gives the application its start values, calling the back-end at `baseUrl`. The time limit of
// each call becomes the tests' patience when that is longer: on a busy machine or under the
// sanitizers a new encrypted connection can take seconds, and a test must see the answer it
// waits for, not a call given up as a lost connection while it still waits.
void resetAppConstants(const QString &baseUrl);

// Runs the work the event loop holds now (queued signals, posted events, zero-time timers) and
// the work that queues in turn, until none is left. Before a check that something did NOT
// follow from what has already happened; it waits for no time and no answer of the network.
void drainEvents();

// The application's requests that have no answer yet (those of the shared access manager).
int repliesInFlight();
// The same requests, each by its method and path: for the message of a wait that failed.
struct RequestInFlight
{
    QString method;
    QString path;
};
QList<RequestInFlight> requestsInFlight();

// Waits until every request of the application has its answer and the work those answers
// queue is done (twice, for a request an answer sets going). Before a check that something did
// NOT follow from a step of the test: proof that the moment has passed.
bool waitForAnswers();

// Spins the event loop for a real while. No test check may hang on it: a check waits on its
// condition (waitFor), times run on a ManualClock, and "nothing followed" is proven by an
// event that comes after it (drainEvents, the back-end's request log).
void spin(std::chrono::milliseconds duration);

// An outcome the test holds back: a step that awaits outcome() (a request, a wipe) resumes once
// the test opens the gate with the outcome it chooses; a gate that goes unopened gives "".
class Gate
{
public:
    Gate() { m_promise.start(); }
    ~Gate() { open({}); }
    Gate(const Gate &) = delete;
    Gate &operator=(const Gate &) = delete;

    QFuture<QString> outcome() { return m_promise.future(); }
    void open(const QString &outcome)
    {
        if (m_promise.future().isFinished())
            return;
        m_promise.addResult(outcome);
        m_promise.finish();
    }

private:
    QPromise<QString> m_promise;
};

}  // namespace testsupport
