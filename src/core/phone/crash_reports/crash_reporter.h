#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// The crash-report service of phone builds. Every report of the application is fatal. The
// application calls it on every platform: elsewhere than on a phone each call completes at
// once and reaches no implementation.
class CrashReporter
{
public:
    virtual ~CrashReporter() = default;

    QCoro::Task<void> setCollectionEnabled(bool enabled);
    QCoro::Task<void> setCustomKey(QString key, QString value);
    QCoro::Task<void> setUserIdentifier(QString identifier);
    QCoro::Task<void> recordFatalError(QString exception, QString stackTrace, QString reason);

protected:
    // The platform's crash-report service (phones only).
    virtual QCoro::Task<void> enableCollection(bool enabled) = 0;
    virtual QCoro::Task<void> storeCustomKey(QString key, QString value) = 0;
    virtual QCoro::Task<void> storeUserIdentifier(QString identifier) = 0;
    virtual QCoro::Task<void> sendFatalError(QString exception, QString stackTrace, QString reason) = 0;
};

// Desktop builds send no crash report: every operation completes at once.
class DesktopCrashReporter : public CrashReporter
{
protected:
    QCoro::Task<void> enableCollection(bool enabled) override;
    QCoro::Task<void> storeCustomKey(QString key, QString value) override;
    QCoro::Task<void> storeUserIdentifier(QString identifier) override;
    QCoro::Task<void> sendFatalError(QString exception, QString stackTrace, QString reason) override;
};
