#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

// The usage-analytics service of phone builds.
class AnalyticsClient
{
public:
    virtual ~AnalyticsClient() = default;

    virtual QCoro::Task<void> setCollectionEnabled(bool enabled) = 0;
    // A named event ("sign_up", "login", "screen_view") with its parameters.
    virtual QCoro::Task<void> logEvent(QString name, QVariantMap parameters) = 0;
};

// Desktop builds report nothing: every operation completes at once.
class DesktopAnalyticsClient : public AnalyticsClient
{
public:
    QCoro::Task<void> setCollectionEnabled(bool enabled) override;
    QCoro::Task<void> logEvent(QString name, QVariantMap parameters) override;
};
