#include "support/recording_crash_reporter.h"

QCoro::Task<void> RecordingCrashReporter::setCollectionEnabled(bool enabled)
{
    collectionEnabled = enabled;
    co_return;
}

QCoro::Task<void> RecordingCrashReporter::setCustomKey(QString key, QString value)
{
    customKeys.insert(key, value);
    co_return;
}

QCoro::Task<void> RecordingCrashReporter::setUserIdentifier(QString identifier)
{
    userIdentifier = identifier;
    co_return;
}

QCoro::Task<void> RecordingCrashReporter::recordFatalError(QString exception, QString stackTrace, QString reason)
{
    fatalErrors.append({exception, stackTrace, reason});
    co_return;
}
