/*
 * Stands in for analytics in tests, recording each call in public fields that the tests read
 * directly.
 */
#pragma once

#include "core/phone/analytics/analytics_client.h"

#include <QList>

#include <optional>

// Analytics for tests: keeps the logged events in order.
class RecordingAnalyticsClient : public AnalyticsClient
{
public:
    struct Event
    {
        QString name;
        QVariantMap parameters;
    };

    QCoro::Task<void> setCollectionEnabled(bool enabled) override;
    QCoro::Task<void> logEvent(QString name, QVariantMap parameters) override;

    // Stays empty until the first setCollectionEnabled call, so a test can tell "never set" from
    // false.
    std::optional<bool> collectionEnabled;
    QList<Event> events;
};
