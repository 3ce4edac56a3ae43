/*
 * Keeps what the analytics calls received, the last collection switch and each event in arrival
 * order, and finishes each task at once.
 */
#include "support/recording_analytics_client.h"

QCoro::Task<void> RecordingAnalyticsClient::setCollectionEnabled(bool enabled)
{
    collectionEnabled = enabled;
    co_return;
}

QCoro::Task<void> RecordingAnalyticsClient::logEvent(QString name, QVariantMap parameters)
{
    events.append({name, parameters});
    co_return;
}
