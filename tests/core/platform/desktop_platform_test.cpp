#include "core/phone/analytics/analytics_client.h"
#include "core/phone/crash_reports/crash_reporter.h"
#include "core/phone/links/email_link_source.h"
#include "core/phone/photo_picker/photo_picker.h"
#include "core/phone/push/messaging_client.h"
#include "core/platform/url_launcher.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using testsupport::runTask;

TEST(DesktopPlatformTest, PhoneOnlyServicesCompleteAtOnceAndGiveNothing)
{
    DesktopCrashReporter crashes;
    DesktopAnalyticsClient analytics;
    DesktopMessagingClient messaging;
    DesktopLocalNotifications notifications;
    DesktopEmailLinkSource links;
    DesktopPhotoPicker picker;

    runTask(crashes.setCollectionEnabled(true));
    runTask(crashes.setCustomKey(QStringLiteral("Build type"), QStringLiteral("production")));
    runTask(crashes.recordFatalError(QStringLiteral("e"), QString(), QStringLiteral("r")));
    runTask(analytics.logEvent(QStringLiteral("login"), {{QStringLiteral("method"), QStringLiteral("email")}}));
    runTask(messaging.requestPermission());
    runTask(messaging.subscribeToTopic(QStringLiteral("All")));
    runTask(notifications.show(LocalNotification{}));

    EXPECT_EQ(runTask(messaging.deviceToken()), std::nullopt);
    EXPECT_FALSE(runTask(messaging.initialMessage()).has_value());
    EXPECT_EQ(runTask(links.initialLink()), std::nullopt);
    EXPECT_EQ(runTask(picker.pickImage(ImageSource::camera, PhotoPickOptions{})), std::nullopt);
}

TEST(DesktopPlatformTest, UrlLauncherKnowsWhatItCanOpen)
{
    DesktopUrlLauncher launcher;
    const std::vector<std::pair<QString, bool>> cases{
        {QStringLiteral("https://kavro.example/telecharger"), true},
        {QStringLiteral("HTTP://kavro.example"), true},
        {QStringLiteral("mailto:support@kavro.example"), true},
        {QString(), false},
        {QStringLiteral("no scheme at all"), false},
#ifndef Q_OS_WIN
        {QStringLiteral("tel://0555123456"), false},
#endif
    };
    for (const auto &[address, expected] : cases) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_EQ(runTask(launcher.canLaunch(QUrl(address))), expected);
    }
}
