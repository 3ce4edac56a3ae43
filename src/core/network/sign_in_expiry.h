#pragma once

#include <QObject>

#include <QCoro/QCoroTask>

#include <optional>

namespace network {

// Where the road reports that the back-end has refused the current sign-in (a 401 answer to a
// signed-in call sent under it). The road knows nothing of what follows: it emits expired()
// and fails its call once the sign-in has ended. Whoever ends the sign-in (the sign-out
// service) listens to expired() and hands the road, from its slot, the task that ends it
// (endWith); an ending that throws fails the call as any other error.
class SignInExpiry : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Emits expired(); completes once the ending handed back from a slot has run, and throws
    // what it threw. With no ending handed back, completes at once.
    QCoro::Task<void> report();
    // For a slot of expired(): the task that ends the sign-in being reported. Only the first
    // one handed back during a report is awaited; any other runs on unheard.
    void endWith(QCoro::Task<void> ending);

signals:
    void expired();

private:
    // The ending of the report whose expired() is being emitted.
    std::optional<QCoro::Task<void>> *m_ending = nullptr;
};

}  // namespace network
