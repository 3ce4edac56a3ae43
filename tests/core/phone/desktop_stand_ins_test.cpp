// The desktop's stand-ins for the phone-only services.
#include "core/phone/analytics/analytics_client.h"
#include "core/phone/crash_reports/crash_reporter.h"
#include "core/phone/links/email_link_source.h"
#include "core/phone/photo_picker/photo_picker.h"
#include "core/phone/push/messaging_client.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using testsupport::runTask;

// The calls that return nothing are checked only by running each task to its end without a throw.
TEST(PhoneServicesOnDesktop, CompleteAtOnceAndGiveNothing)
{
    DesktopCrashReporter crashes;
    DesktopAnalyticsClient analytics;
    DesktopMessagingClient messaging;
    DesktopLocalNotifications notifications;
    DesktopEmailLinkSource links;
    DesktopPhotoPicker picker;

    runTask(crashes.setCollectionEnabled(true));
    runTask(crashes.setCustomKey(QStringLiteral("Build type"), QStringLiteral("production")));
    // The middle argument is an empty QString.
    runTask(crashes.recordFatalError(QStringLiteral("e"), QString(), QStringLiteral("r")));
    runTask(analytics.logEvent(QStringLiteral("login"), {{QStringLiteral("method"), QStringLiteral("email")}}));
    runTask(messaging.requestPermission());
    runTask(messaging.subscribeToTopic(QStringLiteral("All")));
    // A default-constructed notification is accepted.
    runTask(notifications.show(LocalNotification{}));

    // Each query gives an empty result on desktop: no device token, no launch message, no email
    // link and no picked image.
    EXPECT_EQ(runTask(messaging.deviceToken()), std::nullopt);
    EXPECT_FALSE(runTask(messaging.initialMessage()).has_value());
    EXPECT_EQ(runTask(links.initialLink()), std::nullopt);
    EXPECT_EQ(runTask(picker.pickImage(ImageSource::camera, PhotoPickOptions{})), std::nullopt);
}
