#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>

#include <chrono>
#include <optional>

namespace testsupport {

// Runs the event loop until the task finishes and returns its value; exceptions reach the test.
template<typename T>
T runTask(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

inline void runTask(QCoro::Task<void> task)
{
    QCoro::waitFor(std::move(task));
}

// Spins the event loop for a while (lets queued signals and timers run).
void spin(std::chrono::milliseconds duration);

}  // namespace testsupport
