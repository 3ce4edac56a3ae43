#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QException>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <type_traits>

// Runs function(args...) on a worker thread and awaits its result. Whatever the function
// throws reaches the co_await-er unchanged (QtConcurrent alone would wrap it).
//
// Pass a named function and its arguments, never a capturing lambda written inside the
// co_await expression: g++ 12 destroys such a temporary's captures twice.
template<typename Function, typename... Args>
QCoro::Task<std::invoke_result_t<Function, Args...>> runOnWorker(Function function, Args... args)
{
    QFuture<std::invoke_result_t<Function, Args...>> future = QtConcurrent::run(function, std::move(args)...);
    try {
        co_return co_await future;
    } catch (const QUnhandledException &wrapped) {
        if (!wrapped.exception())
            throw;
        std::rethrow_exception(wrapped.exception());
    }
}
