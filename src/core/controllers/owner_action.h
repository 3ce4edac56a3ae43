#pragma once

#include "core/models/failure.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

Q_DECLARE_LOGGING_CATEGORY(lcOwnerAction)

// The one idiom for asynchronous work done on behalf of a screen or a controller (its owner).
//
// A screen may close, and delete its state or controller, while a call is awaited. Three tools
// keep such work safe:
//
//  - `alive(owner, task)` awaits one step and throws `OwnerGone` when the owner was deleted
//    meanwhile (also when the step failed), so the code after it never touches a dead `this`:
//
//        const Info info = co_await alive(this, m_service->load());
//        m_info = info;  // `this` is alive here
//
//  - `BusyScope` raises a busy flag (a `void setX(bool)` of the owner, or the controller's view
//    state) for its lifetime and lowers it at the end unless the owner is gone.
//
//  - `runAction(owner, task)` runs a whole action from a Q_INVOKABLE: it drives busy, maps what
//    the task throws to a Failure, hands it to `onFailure` (only while the owner lives), calls
//    `onSuccess` with the result (only while the owner lives), and ends quietly on OwnerGone:
//
//        void HomeController::load()
//        {
//            runAction(this, getRemoteAppInfo())
//                .onFailure([this](const Failure &failure) { showError(failure); })
//                .start();
//        }
//
//    Exceptions never leave the action: anything that is not a Failure becomes the generic
//    Failure and is logged.
//
// Name lambdas before awaiting an expression that holds them (g++ 12 destroys the captures of a
// lambda temporary inside a co_await expression twice); `start()` is not awaited, so the
// builder above is safe as written.

namespace owner_action_detail {

template<class T>
struct TaskValue;
template<class T>
struct TaskValue<QCoro::Task<T>>
{
    using type = T;
};

// A Failure stays as it is; anything else becomes the generic Failure.
inline Failure toFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Failure &failure) {
        return failure;
    } catch (const std::exception &exception) {
        qCWarning(lcOwnerAction) << "an action failed with an unexpected error:" << exception.what();
    } catch (...) {
        qCWarning(lcOwnerAction) << "an action failed with an unexpected error";
    }
    return Failure::generic();
}

template<class T>
struct SuccessHandlerOf
{
    using type = std::function<void(T)>;
};
template<>
struct SuccessHandlerOf<void>
{
    using type = std::function<void()>;
};

// An owner counts as gone once deleted, and a controller also once disposed (its route left).
template<class Owner>
bool isGone(const QPointer<Owner> &owner)
{
    if (!owner)
        return true;
    if constexpr (requires(const Owner &o) { o.isDisposed(); })
        return owner->isDisposed();
    return false;
}

inline QCoro::Task<void> finished()
{
    co_return;
}

}  // namespace owner_action_detail

// Awaits `step`; throws OwnerGone when `owner` was deleted (or, for a controller, disposed)
// meanwhile, whether the step succeeded or failed. A failure of a living owner passes unchanged.
template<class Owner, class T>
QCoro::Task<T> alive(Owner *owner, QCoro::Task<T> step)
{
    const QPointer<Owner> guard(owner);
    if constexpr (std::is_void_v<T>) {
        try {
            co_await std::move(step);
        } catch (...) {
            if (owner_action_detail::isGone(guard))
                throw OwnerGone{};
            throw;
        }
        if (owner_action_detail::isGone(guard))
            throw OwnerGone{};
    } else {
        std::optional<T> value;
        try {
            value.emplace(co_await std::move(step));
        } catch (...) {
            if (owner_action_detail::isGone(guard))
                throw OwnerGone{};
            throw;
        }
        if (owner_action_detail::isGone(guard))
            throw OwnerGone{};
        co_return std::move(*value);
    }
}

// Raises a busy flag of `owner` for its lifetime; lowers it at the end unless the owner is gone.
// The setter receives true once and false once, so a counting setter can count overlapping work.
class BusyScope
{
public:
    BusyScope() = default;
    template<class Owner>
    BusyScope(Owner *owner, std::type_identity_t<void (Owner::*)(bool)> setBusy)
        : m_owner(owner), m_set([owner, setBusy](bool busy) { (owner->*setBusy)(busy); })
    {
        m_set(true);
    }
    BusyScope(QObject *owner, std::function<void(bool)> set) : m_owner(owner), m_set(std::move(set)) { m_set(true); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
    BusyScope(BusyScope &&other) noexcept
        : m_owner(std::move(other.m_owner)), m_set(std::exchange(other.m_set, nullptr))
    {
    }
    ~BusyScope()
    {
        if (m_set && m_owner)
            m_set(false);
    }

private:
    QPointer<QObject> m_owner;
    std::function<void(bool)> m_set;
};

// One action of a screen or controller; see the top of this file. Build it with runAction().
template<class Owner, class T>
class OwnerAction
{
public:
    using Value = T;
    using SuccessHandler = typename owner_action_detail::SuccessHandlerOf<T>::type;

    OwnerAction(Owner *owner, QCoro::Task<T> task) : m_owner(owner), m_task(std::move(task)) {}
    OwnerAction(OwnerAction &&) = default;

    // The flag raised while the task runs (a `void setX(bool)` of the owner).
    OwnerAction &&busy(void (Owner::*setBusy)(bool)) &&
    {
        Owner *owner = m_owner;
        m_busy = [owner, setBusy](bool busy) { (owner->*setBusy)(busy); };
        return std::move(*this);
    }
    OwnerAction &&busy(std::function<void(bool)> setBusy) &&
    {
        m_busy = std::move(setBusy);
        return std::move(*this);
    }
    OwnerAction &&onSuccess(SuccessHandler handler) &&
    {
        m_onSuccess = std::move(handler);
        return std::move(*this);
    }
    OwnerAction &&onFailure(std::function<void(const Failure &)> handler) &&
    {
        m_onFailure = std::move(handler);
        return std::move(*this);
    }

    // Runs the action to its end; not awaited by a Q_INVOKABLE, awaitable by tests.
    QCoro::Task<void> start() &&
    {
        return run(QPointer<Owner>(m_owner), std::move(m_task), std::move(m_busy), std::move(m_onSuccess),
                   std::move(m_onFailure));
    }

private:
    static QCoro::Task<void> run(QPointer<Owner> owner, QCoro::Task<T> task, std::function<void(bool)> setBusy,
                                 SuccessHandler onSuccess, std::function<void(const Failure &)> onFailure)
    {
        std::optional<BusyScope> busy;
        if (setBusy && owner)
            busy.emplace(owner.data(), std::move(setBusy));
        // A void task's value is an empty placeholder, so both kinds take one road.
        using Outcome = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
        std::optional<Outcome> value;
        std::optional<Failure> failure;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                value.emplace();
            } else {
                value.emplace(co_await std::move(task));
            }
        } catch (const OwnerGone &) {
            co_return;
        } catch (...) {
            failure = owner_action_detail::toFailure(std::current_exception());
        }
        busy.reset();
        if (owner_action_detail::isGone(owner))
            co_return;
        if (failure) {
            if (onFailure)
                onFailure(*failure);
        } else if (onSuccess) {
            if constexpr (std::is_void_v<T>)
                onSuccess();
            else
                onSuccess(std::move(*value));
        }
    }

    Owner *m_owner;
    QCoro::Task<T> m_task;
    std::function<void(bool)> m_busy;
    SuccessHandler m_onSuccess;
    std::function<void(const Failure &)> m_onFailure;
};

// Wraps `handler` so that it runs only while `owner` lives (a controller: and is not disposed).
// For an action with two owners, such as a sheet's action that the screen's state also takes
// part in: the action belongs to the sheet (its busy flag drops even when the screen is gone),
// and the handlers that touch the screen's state are wrapped with the state.
//
// A handler that returns a QCoro::Task<void> is a further step: the wrapper returns a task that
// runs it only while the owner lives (else a finished one). Wrap it before the await after
// which the owner may be gone, and call the wrapper there; a failure of an earlier step still
// reaches its handler although the owner went, which `alive()` would not allow:
//
//        const auto leaveList = whileAlive(this, [this, id] { return leaveHost(id); });
//        co_await alive(sheet, request());  // a failure reaches the sheet's action
//        QCoro::Task<void> left = leaveList();
//        co_await std::move(left);
template<class Owner, class Handler>
auto whileAlive(Owner *owner, Handler handler)
{
    return [guard = QPointer<Owner>(owner), handler = std::move(handler)](auto &&...arguments) {
        using Result = std::invoke_result_t<const Handler &, decltype(arguments)...>;
        if constexpr (std::is_same_v<Result, QCoro::Task<void>>) {
            if (owner_action_detail::isGone(guard))
                return owner_action_detail::finished();
            return handler(std::forward<decltype(arguments)>(arguments)...);
        } else {
            if (!owner_action_detail::isGone(guard))
                handler(std::forward<decltype(arguments)>(arguments)...);
        }
    };
}

// Starts describing an action of `owner` that runs `task` (already started: QCoro tasks run
// until their first suspension when created). Finish with `.start()`.
template<class Owner, class T>
OwnerAction<Owner, T> runAction(Owner *owner, QCoro::Task<T> task)
{
    return OwnerAction<Owner, T>(owner, std::move(task));
}
