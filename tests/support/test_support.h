#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>

#include <chrono>
#include <exception>
#include <optional>

namespace testsupport {

namespace detail {
// QCoro::waitFor never returns when the task throws (its event loop is only quit on success);
// this runner records the outcome and always quits.
template<typename T>
QCoro::Task<void> runToEnd(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &error,
                           bool &done, QEventLoop &loop)
{
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

QCoro::Task<void> runToEnd(QCoro::Task<void> task, std::exception_ptr &error, bool &done,
                           QEventLoop &loop);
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

// Spins the event loop for a while (lets queued signals and timers run). Only before a check
// that something does NOT happen within that time (no request, no navigation, no change), kept
// short; a positive check waits on its condition instead (QTest::qWaitFor).
void spin(std::chrono::milliseconds duration);

}  // namespace testsupport
