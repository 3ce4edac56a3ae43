#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// The crash-report service of phone builds. Every report of the application is fatal.
class CrashReporter
{
public:
    virtual ~CrashReporter() = default;

    virtual QCoro::Task<void> setCollectionEnabled(bool enabled) = 0;
    virtual QCoro::Task<void> setCustomKey(QString key, QString value) = 0;
    virtual QCoro::Task<void> setUserIdentifier(QString identifier) = 0;
    virtual QCoro::Task<void> recordFatalError(QString exception, QString stackTrace, QString reason) = 0;
};

// Desktop builds send no crash report: every operation completes at once.
class DesktopCrashReporter : public CrashReporter
{
public:
    QCoro::Task<void> setCollectionEnabled(bool enabled) override;
    QCoro::Task<void> setCustomKey(QString key, QString value) override;
    QCoro::Task<void> setUserIdentifier(QString identifier) override;
    QCoro::Task<void> recordFatalError(QString exception, QString stackTrace, QString reason) override;
};
