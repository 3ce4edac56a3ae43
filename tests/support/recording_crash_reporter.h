#pragma once

#include "core/phone/crash_reports/crash_reporter.h"

#include <QList>
#include <QMap>

// Crash reporter for tests: keeps what the application reports on a phone (elsewhere the
// reporter's calls reach no implementation).
class RecordingCrashReporter : public CrashReporter
{
public:
    struct Report
    {
        QString exception;
        QString stackTrace;
        QString reason;
    };

    std::optional<bool> collectionEnabled;
    QMap<QString, QString> customKeys;
    std::optional<QString> userIdentifier;
    QList<Report> fatalErrors;

protected:
    QCoro::Task<void> enableCollection(bool enabled) override;
    QCoro::Task<void> storeCustomKey(QString key, QString value) override;
    QCoro::Task<void> storeUserIdentifier(QString identifier) override;
    QCoro::Task<void> sendFatalError(QString exception, QString stackTrace, QString reason) override;
};
