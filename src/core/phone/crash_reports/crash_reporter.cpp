#include "core/phone/crash_reports/crash_reporter.h"

QCoro::Task<void> DesktopCrashReporter::setCollectionEnabled(bool)
{
    co_return;
}

QCoro::Task<void> DesktopCrashReporter::setCustomKey(QString, QString)
{
    co_return;
}

QCoro::Task<void> DesktopCrashReporter::setUserIdentifier(QString)
{
    co_return;
}

QCoro::Task<void> DesktopCrashReporter::recordFatalError(QString, QString, QString)
{
    co_return;
}
