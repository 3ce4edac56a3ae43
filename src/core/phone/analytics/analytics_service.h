#pragma once

#include "core/phone/analytics/analytics_client.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

class NavigationService;

// Records a screen view each time a route becomes the current one (pushed, or uncovered by a
// pop). Overlays (dialogs and sheets) are not routes and are not recorded.
class AnalyticsObserver : public QObject
{
    Q_OBJECT

public:
    AnalyticsObserver(AnalyticsClient *client, NavigationService *navigation, QObject *parent = nullptr);

private:
    void recordCurrentRoute();

    AnalyticsClient *m_client;
    NavigationService *m_navigation;
};

// Usage analytics: sign-up, sign-in and screen views. Without a client (desktop) every
// operation completes at once and sends nothing. Errors of the client reach the caller.
class AnalyticsService
{
public:
    // `client` is the platform's (it outlives the service), or null.
    explicit AnalyticsService(AnalyticsClient *client = nullptr);

    bool hasClient() const { return m_client != nullptr; }

    // Start-up on phones switches collection on.
    QCoro::Task<void> setCollectionEnabled(bool enabled);
    QCoro::Task<void> logSignUp();
    QCoro::Task<void> logLogin();
    // The navigator observer bound to the client; only for builds that hold one.
    std::unique_ptr<AnalyticsObserver> getAnalyticsObserver(NavigationService *navigation) const;

private:
    AnalyticsClient *m_client;
};
