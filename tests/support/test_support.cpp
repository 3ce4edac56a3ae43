#include "support/test_support.h"

#include <QTimer>

namespace testsupport {

namespace detail {
QCoro::Task<void> runToEnd(QCoro::Task<void> task, std::exception_ptr &error, bool &done,
                           QEventLoop &loop)
{
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}
}  // namespace detail

void runTask(QCoro::Task<void> task)
{
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    const QCoro::Task<void> runner = detail::runToEnd(std::move(task), error, done, loop);
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
}

void spin(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace testsupport
