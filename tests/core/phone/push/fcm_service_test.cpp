/*
 * Tests FCMService as a phone runs it, over the local back-end, a fake messaging client and fake
 * local notifications. The fixture sets the phone platform kind, builds SignedInServices, signs in
 * the demo account, opens home, stores "3" under each data-version key and takes the FCMService
 * from the locator. TearDown releases the services before restoring the desktop kind. Tests drive
 * the service by emitting the fake client's signals and then read the current route, the storage's
 * removed keys, the shown notifications and the back-end's logged requests. A parameterised suite
 * checks which values of a data key count as true: "true" regardless of case and surrounding
 * blanks.
 */
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/phone/push/fcm_service.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/services/unauthorized_user_service.h"
#include "support/backend_fixture.h"
#include "support/fake_messaging_client.h"
#include "support/signed_in_services.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <optional>

using testsupport::runTask;

namespace {

// The account the fixture signs in, also used to look up the device token the back-end holds for
// it.
const QString demoEmail = QString::fromLatin1(sample::demoEmail);
// The fixture stores these keys. A refresh-data message must remove exactly these keys in this
// order, because removedKeys is compared as a list.
const QStringList dataVersionKeys{"localDataVersion", "localOffreId", "localAccountState"};

// A 4x4 PNG of one colour, so that pictures of different colours have different bytes and the test
// can tell which one a notification saved.
QByteArray pngOf(QRgb colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

RemoteMessage dataMessage(const QString &key, const QString &value)
{
    // A data-only message with one key and no notification part.
    return RemoteMessage{{{key, value}}, std::nullopt};
}

// The body text is fixed. The title, the Android small icon and the image address vary by call,
// and data is empty unless given.
RemoteMessage notificationMessage(const QString &title, std::optional<QString> smallIcon,
                                  std::optional<QString> imageUrl, QMap<QString, QString> data = {})
{
    return RemoteMessage{std::move(data),
                         RemoteMessage::Notification{title, QStringLiteral("Des questions ajoutées"),
                                                     RemoteMessage::AndroidDetails{smallIcon, imageUrl}}};
}

// The service as a phone runs it, over the local back-end and a fake messaging service.
class FCMServiceTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // Set before the services are built; TearDown restores desktop only after they are
        // released.
        PlatformInfo::setKindForTesting(PlatformKind::phone);
        services.emplace();
        // setupDeviceToken is expected to send this value to the back-end.
        services->messaging().token = QStringLiteral("device-token-1");
        services->signIn(backend(), demoEmail);
        // home is the route that stays current when a message value does not count.
        services->navigation().pushNamed(QStringLiteral("home"));
        for (const QString &key : dataVersionKeys)
            runTask(services->storage().addData(key, QStringLiteral("3")));
        // Taken after sign-in and the data seeding, so every test starts from a signed-in phone on
        // home.
        fcm = locator().get<FCMService>();
    }

    void TearDown() override
    {
        services.reset();
        PlatformInfo::setKindForTesting(PlatformKind::desktop);
        BackendTest::TearDown();
    }

    // Bodies of the device-token posts, kept in request order so that duplicates can be counted.
    std::vector<std::string> deviceTokenBodies() const
    {
        std::vector<std::string> bodies;
        for (const LoggedRequest &request : backend().requests()) {
            if (request.path() == "/v1/notification/setdevicetoken")
                bodies.push_back(request.body);
        }
        return bodies;
    }

    void servePicture(const std::string &path, const QByteArray &png)
    {
        // A 200 image/png reply registered for GET on path makes the back-end serve the picture
        // bytes.
        backend().setFault("GET", path, Fault{.status = 200, .body = png.toStdString(), .contentType = "image/png"});
    }

    QString pictureAddress(const char *path) const { return backend().baseUrl() + QLatin1String(path); }

    FakeMessagingClient &messaging() { return services->messaging(); }
    FakeLocalNotifications &notifications() { return services->localNotifications(); }

    // Optional, so that SetUp and TearDown can build and destroy the services at fixed points
    // around each test.
    std::optional<testsupport::SignedInServices> services;
    FCMService *fcm = nullptr;
};

struct DataValueCase
{
    const char *name;
    std::optional<QString> value;  // nullopt: the key is absent
    // Whether the value must be taken as true.
    bool counts;
};

// gtest prints a failing case by its name.
void PrintTo(const DataValueCase &c, std::ostream *out)
{
    *out << c.name;
}

class PushDataKeysTest : public FCMServiceTest, public ::testing::WithParamInterface<DataValueCase>
{
protected:
    // Every message carries an unrelated "other" key set to "true", so only the key under test
    // decides. The key is added only when value is set: "Absent" sends no key, while "Empty" sends
    // an empty string.
    RemoteMessage messageWith(const QString &key) const
    {
        const DataValueCase &c = GetParam();
        RemoteMessage message{{{QStringLiteral("other"), QStringLiteral("true")}}, std::nullopt};
        if (c.value)
            message.data.insert(key, *c.value);
        return message;
    }
};

TEST_P(PushDataKeysTest, TappedNotificationOpensTheAccountPage)
{
    runTask(fcm->setupInteractedMessage());
    emit messaging().messageOpenedApp(messageWith(FCMService::openMyAccountScreenKey));
    // A counted value moves the route from home to myAccount; any other value leaves home current.
    const QString expected = GetParam().counts ? QStringLiteral("myAccount") : QStringLiteral("home");
    EXPECT_EQ(services->navigation().currentRouteName(), expected);
}

TEST_P(PushDataKeysTest, ForegroundMessageForgetsTheDataVersion)
{
    runTask(fcm->setupForegroundNotificationsAndroid());
    emit messaging().foregroundMessageReceived(messageWith(FCMService::refreshDataKey));
    if (GetParam().counts) {
        // Removal happens after the emit returns, so the test waits for it.
        EXPECT_TRUE(testsupport::waitFor([this] { return services->storage().removedKeys == dataVersionKeys; }));
    } else {
        ASSERT_TRUE(testsupport::waitForAnswers());  // nothing may be forgotten
    }
    // Read again after waiting, so the cases that do not count prove that no key was removed.
    const QStringList removed = services->storage().removedKeys;
    EXPECT_EQ(removed, GetParam().counts ? dataVersionKeys : QStringList());
}

TEST_P(PushDataKeysTest, LaunchingNotificationOpensTheAccountPage)
{
    // Stored before setup, so setupInteractedMessage finds it as the launch message.
    messaging().launchMessage = messageWith(FCMService::openMyAccountScreenKey);
    runTask(fcm->setupInteractedMessage());
    EXPECT_EQ(services->navigation().currentRouteName() == QLatin1String("myAccount"), GetParam().counts);
}

// "TRUE " and " True\t" count once trimmed and compared without case. "1", "yes" and "truely" do
// not, because only the word true counts.
INSTANTIATE_TEST_SUITE_P(
    Values, PushDataKeysTest,
    ::testing::Values(DataValueCase{"True", QStringLiteral("true"), true},
                      DataValueCase{"CapitalsAndTrailingBlank", QStringLiteral("TRUE "), true},
                      DataValueCase{"BlanksAround", QStringLiteral(" True\t"), true},
                      DataValueCase{"False", QStringLiteral("false"), false}, DataValueCase{"Empty", QString(), false},
                      DataValueCase{"Absent", std::nullopt, false}, DataValueCase{"One", QStringLiteral("1"), false},
                      DataValueCase{"Yes", QStringLiteral("yes"), false},
                      DataValueCase{"TrueFollowedByText", QStringLiteral("truely"), false}),
    [](const ::testing::TestParamInfo<DataValueCase> &info) { return std::string(info.param.name); });

TEST_F(FCMServiceTest, StartUpChainsPermissionForegroundSetUpAndTopicAll)
{
    runTask(fcm->notificationsSetup());
    // Setup must make these calls in this order, and each only once.
    EXPECT_EQ(messaging().calls,
              (QStringList{"requestPermission", "subscribe All", "initialMessage", "setBackgroundMessageHandler"}));
    ASSERT_NE(messaging().backgroundHandler, nullptr);
    // A refresh message handled in the background removes no data-version keys here.
    messaging().backgroundHandler(dataMessage(FCMService::refreshDataKey, QStringLiteral("true")));
    EXPECT_TRUE(services->storage().removedKeys.isEmpty());
    EXPECT_EQ(notifications().defaultIcon, QStringLiteral("mipmap/ic_notification"));
    ASSERT_EQ(notifications().channels.size(), 1);
    EXPECT_EQ(notifications().channels[0].id, QStringLiteral("high_importance_channel"));
    EXPECT_EQ(notifications().channels[0].name, QStringLiteral("High Importance Notifications"));
    EXPECT_EQ(notifications().channels[0].description,
              QStringLiteral("This channel is used for important notifications."));
}

TEST_F(FCMServiceTest, DeviceTokenIsSentToTheBackEnd)
{
    runTask(fcm->setupDeviceToken());
    EXPECT_EQ(backend().deviceTokenOf(demoEmail), QStringLiteral("device-token-1"));
    // The token goes as a one-field JSON body, sent once.
    EXPECT_EQ(deviceTokenBodies(), std::vector<std::string>{R"({"token":"device-token-1"})"});
}

TEST_F(FCMServiceTest, NoDeviceTokenSendsNothing)
{
    // With no token from the messaging client, no post is made.
    messaging().token.reset();
    runTask(fcm->setupDeviceToken());
    EXPECT_TRUE(deviceTokenBodies().empty());
}

TEST_F(FCMServiceTest, OneTokenRefreshListenerPerRun)
{
    // Three setups followed by one refresh must still produce exactly one post of the new token.
    for (int opening = 0; opening < 3; ++opening)
        runTask(fcm->setupDeviceToken());
    emit messaging().tokenRefreshed(QStringLiteral("device-token-2"));
    ASSERT_TRUE(
        testsupport::waitFor([this] { return backend().deviceTokenOf(demoEmail) == QLatin1String("device-token-2"); }));
    ASSERT_TRUE(testsupport::waitForAnswers());  // no second listener may send it again
    const std::vector<std::string> bodies = deviceTokenBodies();
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), R"({"token":"device-token-2"})"), 1);
}

// A server error and an unreachable back-end are absorbed. A fresh sign-in elsewhere makes the
// call fail with signInExpired, and the stored token is dropped.
TEST_F(FCMServiceTest, OnlyTheSignInExpiryLeavesTheTokenCall)
{
    struct Case
    {
        const char *label;
        std::function<void(LocalBackend &)> arrange;
        bool throws;
    };
    const Case cases[] = {
        {"serverError",
         [](LocalBackend &b) {
             b.setFault("POST", "/notification/setdevicetoken", Fault::errorKey(500, "internal_error"));
         },
         false},
        {"unreachable",
         [](LocalBackend &b) { b.setFault("POST", "/notification/setdevicetoken", Fault{.dropConnection = true}); },
         false},
        {"signedInElsewhere", [](LocalBackend &b) { b.signIn(demoEmail); }, true},
    };
    // signedInElsewhere comes last; the earlier cases are arranged only through faults, which
    // clearFaults resets after each case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        c.arrange(backend());
        try {
            runTask(fcm->sendTokenToServer(QStringLiteral("device-token-1")));
            EXPECT_FALSE(c.throws);
        } catch (const Failure &failure) {
            EXPECT_TRUE(c.throws);
            EXPECT_EQ(failure, Failure::signInExpired());
            EXPECT_FALSE(services->storage().values.contains(QStringLiteral("token")));
        }
        backend().clearFaults();
    }
}

TEST_F(FCMServiceTest, ForegroundNotificationIsShownWithItsPicture)
{
    const QByteArray first = pngOf(qRgb(200, 0, 0));
    const QByteArray second = pngOf(qRgb(0, 0, 200));
    servePicture("/pictures/first.png", first);
    servePicture("/pictures/second.png", second);
    runTask(fcm->setupForegroundNotificationsAndroid());

    // Two pictures in turn, so that each shown notification's saved file can be compared with its
    // own bytes under the same file name.
    for (const auto &[path, bytes] :
         {std::pair{"/pictures/first.png", first}, std::pair{"/pictures/second.png", second}}) {
        SCOPED_TRACE(path);
        const RemoteMessage message =
            notificationMessage(QStringLiteral("Nouveautés"), std::nullopt, pictureAddress(path),
                                {{FCMService::openMyAccountScreenKey, QStringLiteral("TRUE ")}});
        // Counted before emitting, because the notification is shown only after its picture is
        // fetched.
        const qsizetype shown = notifications().shown.size();
        emit messaging().foregroundMessageReceived(message);
        ASSERT_TRUE(testsupport::waitFor([&] { return notifications().shown.size() == shown + 1; }));
        const LocalNotification &notification = notifications().shown.last();
        EXPECT_EQ(notification.title, QStringLiteral("Nouveautés"));
        EXPECT_EQ(notification.channelId, QStringLiteral("high_importance_channel"));
        EXPECT_EQ(notification.smallIcon, QStringLiteral("mipmap/ic_notification"));
        // The payload is the raw value of the account key, blanks and case kept.
        EXPECT_EQ(notification.payload, QStringLiteral("TRUE "));
        EXPECT_EQ(notification.color, 0xFF03738Cu);
        ASSERT_TRUE(notification.picturePath);
        // Each picture is saved under one fixed file name, so it is read back before the next
        // message replaces it.
        EXPECT_TRUE(notification.picturePath->endsWith(QLatin1String("/kavro_notification_image")));
        QFile picture(*notification.picturePath);
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
        EXPECT_EQ(picture.readAll(), bytes);
    }
    EXPECT_NE(notifications().shown[0].id, notifications().shown[1].id);
    // Picture downloads must go without an Authorization header.
    for (const LoggedRequest &request : backend().requests()) {
        if (request.path().rfind("/v1/pictures/", 0) == 0) {
            EXPECT_EQ(request.header("Authorization"), std::nullopt);
        }
    }

    // Tapping with payload "TRUE " counts as true and opens the account page.
    emit notifications().tapped(notifications().shown.last().payload);
    EXPECT_EQ(services->navigation().currentRouteName(), QStringLiteral("myAccount"));
}

TEST_F(FCMServiceTest, MissingPictureStillShowsTheNotificationAndDataOnlyShowsNothing)
{
    runTask(fcm->setupForegroundNotificationsAndroid());
    // The picture path has no registered reply. The notification is still shown, without a
    // picture, with the message's own small icon and, with no data, no payload.
    emit messaging().foregroundMessageReceived(
        notificationMessage(QStringLiteral("Titre"), QStringLiteral("ic_small"), pictureAddress("/pictures/none.png")));
    ASSERT_TRUE(testsupport::waitFor([this] { return notifications().shown.size() == 1; }));
    EXPECT_EQ(notifications().shown[0].picturePath, std::nullopt);
    EXPECT_EQ(notifications().shown[0].smallIcon, QStringLiteral("ic_small"));
    EXPECT_EQ(notifications().shown[0].payload, std::nullopt);

    // A data-only refresh removes the data-version keys but shows no notification.
    emit messaging().foregroundMessageReceived(dataMessage(FCMService::refreshDataKey, QStringLiteral("true")));
    ASSERT_TRUE(testsupport::waitFor([this] { return services->storage().removedKeys == dataVersionKeys; }));
    EXPECT_EQ(notifications().shown.size(), 1);
}

}  // namespace
