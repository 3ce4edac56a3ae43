/*
 * Sends sign-up, login and screen-view events through an optional analytics client.
 * AnalyticsService forwards each call when it holds a client and otherwise completes at once. Its
 * observer listens to the navigation service's push and pop signals and logs whichever route is
 * current after the change.
 */
#include "core/phone/analytics/analytics_service.h"

#include "core/navigation/navigation_service.h"

namespace {

// The parameters shared by the sign-up and login events.
const QVariantMap emailMethod{{QStringLiteral("method"), QStringLiteral("email")}};

}  // namespace

AnalyticsObserver::AnalyticsObserver(AnalyticsClient *client, NavigationService *navigation, QObject *parent)
    : QObject(parent), m_client(client), m_navigation(navigation)
{
    // Both pointers are dereferenced later without any further check.
    Q_ASSERT(m_client && m_navigation);
    connect(navigation, &NavigationService::routePushed, this, &AnalyticsObserver::recordCurrentRoute);
    connect(navigation, &NavigationService::routePopped, this, &AnalyticsObserver::recordCurrentRoute);
}

// Runs for pushes and pops alike and reads the route name after the change, so a pop records the
// route it uncovered.
void AnalyticsObserver::recordCurrentRoute()
{
    // Not awaited: a screen view must never hold up navigation; its outcome is of no use.
    m_client->logEvent(QStringLiteral("screen_view"),
                       {{QStringLiteral("screen_name"), m_navigation->currentRouteName()}});
}

AnalyticsService::AnalyticsService(AnalyticsClient *client) : m_client(client) {}

QCoro::Task<void> AnalyticsService::logSignUp()
{
    if (m_client)
        co_await m_client->logEvent(QStringLiteral("sign_up"), emailMethod);
}

QCoro::Task<void> AnalyticsService::setCollectionEnabled(bool enabled)
{
    if (m_client)
        co_await m_client->setCollectionEnabled(enabled);
}

QCoro::Task<void> AnalyticsService::logLogin()
{
    if (m_client)
        co_await m_client->logEvent(QStringLiteral("login"), emailMethod);
}

std::unique_ptr<AnalyticsObserver> AnalyticsService::getAnalyticsObserver(NavigationService *navigation) const
{
    // The observer dereferences its client on every route change, so it needs a non-null one.
    Q_ASSERT_X(m_client, "AnalyticsService", "only builds with an analytics client observe routes");
    return std::make_unique<AnalyticsObserver>(m_client, navigation);
}
