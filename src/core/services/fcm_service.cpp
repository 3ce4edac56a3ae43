/*
 * Sets up push notifications on phones and reacts to them. notificationsSetup asks permission,
 * prepares foreground display for the platform, subscribes to allTopic and handles the message
 * that opened the app. Foreground Android messages are shown again as local notifications with an
 * optional downloaded picture. Any message whose data asks for a refresh removes three stored
 * keys, and a flagged tap opens the myAccount route. setupDeviceToken sends the current token and
 * every refreshed one to the back-end. Without a PushMessaging object each step returns at once.
 */
#include "core/services/fcm_service.h"

#include "core/navigation/navigation_service.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/services/local_storage_service.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/app_paths.h"
#include "core/utils/atomic_file.h"
#include "core/utils/json.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
PushMessaging *platformMessaging()
{
    // Only phones get a messaging object, and only when one is registered, so get<PushMessaging>
    // never reaches the locator's unregistered fatal path; elsewhere m_messaging is null.
    return PlatformInfo::isPhone() && locator().isRegistered<PushMessaging>() ? locator().get<PushMessaging>()
                                                                               : nullptr;
}
}  // namespace

FCMService::FCMService(LocalStorageService *storage, NavigationService *navigation,
                       UnauthorizedUserService *unauthorizedUser, const EncryptionService *encryption,
                       PushMessaging *messaging, QObject *parent)
    : QObject(parent),
      m_storage(storage),
      m_navigation(navigation),
      m_messaging(messaging),
      m_client(encryption, unauthorizedUser)
{
}

// Fetching these through the locator creates each dependency before this service, so the locator
// destroys them after it.
FCMService::FCMService()
    : FCMService(locator().get<LocalStorageService>(), locator().get<NavigationService>(),
                 locator().get<UnauthorizedUserService>(), locator().get<EncryptionService>(),
                 platformMessaging())
{
}

QCoro::Task<void> FCMService::notificationsSetup()
{
    if (!m_messaging)
        co_return;
    co_await requestNotificationsPermission();
#ifdef Q_OS_IOS
    // Chosen at compile time: iOS lets the platform present foreground notifications, while the
    // other platforms draw their own local notifications.
    co_await setupForegroundNotificationsiOS();
#else
    co_await setupForegroundNotificationsAndroid();
#endif
    co_await subscribeToTopic(allTopic);
    co_await setupInteractedMessage();
}

QCoro::Task<void> FCMService::requestNotificationsPermission()
{
    if (m_messaging)
        co_await m_messaging->requestPermission();
}

QCoro::Task<void> FCMService::setupForegroundNotificationsAndroid()
{
    if (!m_messaging)
        co_return;
    // Connecting the tap handler before initializeLocalNotifications means a tap signal emitted
    // during that call is not missed.
    connect(m_messaging, &PushMessaging::localNotificationTapped, this,
            [this](const QString &payload) { openMyAccountIf(isTrue(payload)); });
    co_await m_messaging->initializeLocalNotifications(defaultNotificationIcon, channelId, channelName,
                                                       channelDescription);
    connect(m_messaging, &PushMessaging::messageReceived, this,
            [this](const PushMessage &message) { showForegroundMessageAndroid(message); });
}

QCoro::Task<void> FCMService::showForegroundMessageAndroid(PushMessage message)
{
    const std::optional<PushNotification> &notification = message.notification;
    // Only messages whose notification carries Android details are shown again; others go straight
    // to the refresh check.
    const bool android = notification && notification->hasAndroidDetails;
    if (android) {
        QString picturePath;
        if (!notification->androidImageUrl.isEmpty()) {
            try {
                picturePath = co_await downloadNotificationImage(notification->androidImageUrl);
            } catch (const Failure &) {
                // Shown without its picture.
            }
        }
        LocalNotification local;
        // Each local notification takes a new id from the counter, so two in a row never share
        // one.
        local.id = ++m_lastNotificationId;
        local.title = notification->title;
        local.body = notification->body;
        local.channelId = channelId;
        local.channelName = channelName;
        local.channelDescription = channelDescription;
        local.smallIcon = notification->androidSmallIcon.isEmpty() ? defaultNotificationIcon
                                                                   : notification->androidSmallIcon;
        local.color = notificationColor;
        local.picturePath = picturePath;
        // The openMyAccountScreenKey data value becomes the payload that the tap handler later
        // tests with isTrue.
        local.payload = message.data.value(openMyAccountScreenKey);
        co_await m_messaging->showLocalNotification(local);
    }
    co_await refreshDataDetached(std::move(message));
}

QCoro::Task<void> FCMService::setupForegroundNotificationsiOS()
{
    if (!m_messaging)
        co_return;
    co_await m_messaging->presentForegroundNotifications();
    connect(m_messaging, &PushMessaging::messageReceived, this,
            [this](const PushMessage &message) { refreshDataDetached(message); });
}

QCoro::Task<QString> FCMService::downloadNotificationImage(QString address)
{
    try {
        const network::ApiResponse response = co_await m_client.get(QUrl(address), network::Access::anonymous);
        // Any non-200 answer becomes a generic failure, and the catch below turns every other
        // exception into a Failure through rethrowAsFailure.
        if (response.status != 200)
            throw Failure{Failures::generic};
        // The file name is fixed, so each download overwrites the previous picture.
        const QString path = AppPaths::privateTempFile(QLatin1StringView("/kavro_notification_image"));
        co_await AtomicFile::write(path, response.body);
        co_return path;
    } catch (...) {
        network::rethrowAsFailure(std::current_exception());
    }
}

QCoro::Task<void> FCMService::subscribeToTopic(QString topic)
{
    if (m_messaging)
        co_await m_messaging->subscribeToTopic(topic);
}

QCoro::Task<void> FCMService::unsubscribeFromTopic(QString topic)
{
    if (m_messaging)
        co_await m_messaging->unsubscribeFromTopic(topic);
}

QCoro::Task<void> FCMService::setupInteractedMessage()
{
    if (!m_messaging)
        co_return;
    // The message that launched the app is handled once here; later taps arrive through
    // messageOpenedApp.
    if (const std::optional<PushMessage> initial = co_await m_messaging->initialMessage())
        handleMessage(*initial);
    connect(m_messaging, &PushMessaging::messageOpenedApp, this,
            [this](const PushMessage &message) { handleMessage(message); });
}

QCoro::Task<void> FCMService::setupDeviceToken()
{
    if (!m_messaging)
        co_return;
    const std::optional<QString> token = co_await m_messaging->token();
    if (token) {
        try {
            co_await sendTokenToServer(token);
        } catch (const Failure &) {
            // The sign-in-expiry dialog is up; nothing more to do here.
        }
    }
    // The flag stops repeated calls from connecting tokenRefreshed more than once, which would
    // send each refreshed token several times.
    if (!m_listensToTokenRefresh) {
        m_listensToTokenRefresh = true;
        connect(m_messaging, &PushMessaging::tokenRefreshed, this,
                [this](const QString &refreshed) { sendRefreshedToken(refreshed); });
    }
}

QCoro::Task<void> FCMService::sendRefreshedToken(QString token)
{
    try {
        co_await sendTokenToServer(token);
    } catch (const Failure &) {
        // A 401: the sign-in-expiry dialog and wipe have already run.
    }
}

QCoro::Task<void> FCMService::sendTokenToServer(std::optional<QString> token)
{
    if (!token)
        co_return;
    const QByteArray body = json::ObjectWriter().add("token"_L1, *token).toJson();
    try {
        co_await m_client.call(network::ApiCall::post(QStringLiteral("/notification/setdevicetoken"), body));
    } catch (const Failure &failure) {
        // Only a 401 is rethrown; any other failure to register the token is swallowed here.
        if (failure.isUnauthorized)
            throw;
    }
}

QCoro::Task<void> FCMService::refreshDataIfNecessary(PushMessage message)
{
    if (!isDataTrue(message, refreshDataKey))
        co_return;
    // The keys are removed one at a time, so a Failure on one leaves the later ones in place.
    co_await m_storage->removeData(QStringLiteral("localDataVersion"));
    co_await m_storage->removeData(QStringLiteral("localOffreId"));
    co_await m_storage->removeData(QStringLiteral("localAccountState"));
}

QCoro::Task<void> FCMService::refreshDataDetached(PushMessage message)
{
    try {
        co_await refreshDataIfNecessary(std::move(message));
    } catch (const Failure &) {
        // The keys stay; the next message asking for a refresh tries again.
    }
}

bool FCMService::isTrue(const QString &value)
{
    // Case and surrounding spaces are ignored: " TRUE " counts, while "1" or "yes" do not; a
    // missing data key gives an empty string, which is false.
    return value.trimmed().toLower() == "true"_L1;
}

bool FCMService::isDataTrue(const PushMessage &message, const QString &key)
{
    return isTrue(message.data.value(key));
}

void FCMService::handleMessage(const PushMessage &message)
{
    openMyAccountIf(isDataTrue(message, openMyAccountScreenKey));
}

void FCMService::openMyAccountIf(bool open)
{
    if (open)
        m_navigation->pushNamed(QStringLiteral("myAccount"));
}
