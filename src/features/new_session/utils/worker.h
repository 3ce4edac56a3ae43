#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>

// Runs a function on the shared worker pool and resumes the awaiting coroutine on its own
// thread with the result. An exception thrown by the function reaches the awaiter unchanged
// (QtConcurrent alone would wrap it in QUnhandledException).
//
// The job and its future are named before they are awaited: GCC 12 destroys the captures of
// a lambda written inside a co_await expression twice.
template<typename F>
auto runOnWorker(F function) -> QCoro::Task<std::invoke_result_t<F>>
{
    using T = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<T>) {
        auto job = [function = std::move(function)]() {
            try {
                function();
                return std::exception_ptr();
            } catch (...) {
                return std::current_exception();
            }
        };
        QFuture<std::exception_ptr> future = QtConcurrent::run(std::move(job));
        const std::exception_ptr error = co_await future;
        if (error)
            std::rethrow_exception(error);
    } else {
        struct Outcome
        {
            std::optional<T> value;
            std::exception_ptr error;
        };
        auto job = [function = std::move(function)]() {
            Outcome result;
            try {
                result.value.emplace(function());
            } catch (...) {
                result.error = std::current_exception();
            }
            return result;
        };
        QFuture<Outcome> future = QtConcurrent::run(std::move(job));
        Outcome outcome = co_await future;
        if (outcome.error)
            std::rethrow_exception(outcome.error);
        co_return std::move(*outcome.value);
    }
}
