#pragma once

#include "core/phone/crash_reports/crash_reporter.h"

#include <QList>
#include <QMap>

// Crash reporter for tests: keeps what the application reports.
class RecordingCrashReporter : public CrashReporter
{
public:
    struct Report
    {
        QString exception;
        QString stackTrace;
        QString reason;
    };

    QCoro::Task<void> setCollectionEnabled(bool enabled) override;
    QCoro::Task<void> setCustomKey(QString key, QString value) override;
    QCoro::Task<void> setUserIdentifier(QString identifier) override;
    QCoro::Task<void> recordFatalError(QString exception, QString stackTrace, QString reason) override;

    std::optional<bool> collectionEnabled;
    QMap<QString, QString> customKeys;
    std::optional<QString> userIdentifier;
    QList<Report> fatalErrors;
};
