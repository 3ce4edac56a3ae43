/*
 * Each public CrashReporter call returns at once off phones; on a phone it awaits the matching
 * protected virtual, which a subclass implements. The desktop subclass implements each of these as
 * an immediate return.
 */
#include "core/phone/crash_reports/crash_reporter.h"

#include "core/platform/platform_info.h"

QCoro::Task<void> CrashReporter::setCollectionEnabled(bool enabled)
{
    // The phone check sits in the base class, so no subclass is reached by calls made off a phone.
    if (!PlatformInfo::isPhone())
        co_return;
    co_await enableCollection(enabled);
}

QCoro::Task<void> CrashReporter::setCustomKey(QString key, QString value)
{
    if (!PlatformInfo::isPhone())
        co_return;
    // The coroutine owns its parameter copies, so they are moved on rather than copied again.
    co_await storeCustomKey(std::move(key), std::move(value));
}

QCoro::Task<void> CrashReporter::setUserIdentifier(QString identifier)
{
    if (!PlatformInfo::isPhone())
        co_return;
    co_await storeUserIdentifier(std::move(identifier));
}

QCoro::Task<void> CrashReporter::recordFatalError(QString exception, QString stackTrace, QString reason)
{
    if (!PlatformInfo::isPhone())
        co_return;
    co_await sendFatalError(std::move(exception), std::move(stackTrace), std::move(reason));
}

// Reached only when isPhone() reports a phone; even then these complete at once and send nothing.
QCoro::Task<void> DesktopCrashReporter::enableCollection(bool)
{
    co_return;
}

QCoro::Task<void> DesktopCrashReporter::storeCustomKey(QString, QString)
{
    co_return;
}

QCoro::Task<void> DesktopCrashReporter::storeUserIdentifier(QString)
{
    co_return;
}

QCoro::Task<void> DesktopCrashReporter::sendFatalError(QString, QString, QString)
{
    co_return;
}
