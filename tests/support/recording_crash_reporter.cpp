/*
 * Records each crash reporter call in public fields and completes at once: the last collection
 * switch and user identifier, the custom keys by name, and each fatal error in order.
 */
#include "support/recording_crash_reporter.h"

QCoro::Task<void> RecordingCrashReporter::enableCollection(bool enabled)
{
    collectionEnabled = enabled;
    co_return;
}

QCoro::Task<void> RecordingCrashReporter::storeCustomKey(QString key, QString value)
{
    // A key stored again replaces its earlier value.
    customKeys.insert(key, value);
    co_return;
}

QCoro::Task<void> RecordingCrashReporter::storeUserIdentifier(QString identifier)
{
    userIdentifier = identifier;
    co_return;
}

QCoro::Task<void> RecordingCrashReporter::sendFatalError(QString exception, QString stackTrace, QString reason)
{
    fatalErrors.append({exception, stackTrace, reason});
    co_return;
}
