/*
 * A desktop analytics client whose operations complete at once and send nothing.
 */
#include "core/phone/analytics/analytics_client.h"

QCoro::Task<void> DesktopAnalyticsClient::setCollectionEnabled(bool)
{
    co_return;
}

QCoro::Task<void> DesktopAnalyticsClient::logEvent(QString, QVariantMap)
{
    co_return;
}
