// Screen views as a phone records them: one per route that becomes the current one.
#include "core/navigation/navigation_service.h"
#include "core/phone/analytics/analytics_service.h"
#include "support/recording_analytics_client.h"

#include <gtest/gtest.h>

TEST(AnalyticsObserverTest, RecordsEachRouteThatBecomesCurrentButNoOverlay)
{
    RecordingAnalyticsClient client;
    NavigationService navigation(nullptr);
    const AnalyticsService analytics(&client);
    const auto observer = analytics.getAnalyticsObserver(&navigation);

    navigation.pushNamed(QStringLiteral("introScreen"));
    navigation.pushNamed(QStringLiteral("login"));
    // An overlay is opened, but no screen view is expected for it.
    navigation.openOverlay(QStringLiteral("qrc:/dialog.qml"));
    navigation.pop();  // closes the overlay only
    // Popping login makes introScreen current again, so it is recorded a second time.
    navigation.pop();
    navigation.pushNamedAndRemoveAll(QStringLiteral("home"));

    QStringList screens;
    // Every recorded event must be a screen_view, and its screen_name parameter gives the order of
    // routes.
    for (const auto &event : std::as_const(client.events)) {
        EXPECT_EQ(event.name, QStringLiteral("screen_view"));
        screens.append(event.parameters.value(QStringLiteral("screen_name")).toString());
    }
    // Trace: introScreen, login, the overlay skipped, introScreen again after the pop, then home.
    EXPECT_EQ(screens, (QStringList{"introScreen", "login", "introScreen", "home"}));
}
