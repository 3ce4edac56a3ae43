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
template<typename F>
auto runOnWorker(F function) -> QCoro::Task<std::invoke_result_t<F>>
{
    using T = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<T>) {
        const std::exception_ptr error = co_await QtConcurrent::run([function = std::move(function)]() {
            try {
                function();
                return std::exception_ptr();
            } catch (...) {
                return std::current_exception();
            }
        });
        if (error)
            std::rethrow_exception(error);
    } else {
        struct Outcome
        {
            std::optional<T> value;
            std::exception_ptr error;
        };
        Outcome outcome = co_await QtConcurrent::run([function = std::move(function)]() {
            Outcome result;
            try {
                result.value.emplace(function());
            } catch (...) {
                result.error = std::current_exception();
            }
            return result;
        });
        if (outcome.error)
            std::rethrow_exception(outcome.error);
        co_return std::move(*outcome.value);
    }
}
