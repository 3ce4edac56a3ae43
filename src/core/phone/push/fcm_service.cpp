/*
 * Connects push messaging to the app on phones. notificationsSetup asks for permission, then sets
 * up foreground display: local notifications on Android, system presentation on iOS. It then
 * subscribes to allTopic, handles the message that launched or opens the app, and installs the
 * background handler. Message data can open the account screen or clear cached storage keys.
 * setupDeviceToken sends the device token to the back-end now and on each refresh.
 */
#include "core/phone/push/fcm_service.h"

#include "core/navigation/navigation_service.h"
#include "core/navigation/route_hooks.h"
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

FCMService::FCMService(LocalStorageService *storage, NavigationService *navigation,
                       UnauthorizedUserService *unauthorizedUser, const EncryptionService *encryption,
                       MessagingClient *messaging, LocalNotifications *localNotifications, QObject *parent)
    : QObject(parent), m_storage(storage), m_navigation(navigation), m_messaging(messaging),
      m_localNotifications(localNotifications), m_client(encryption, unauthorizedUser)
{
}

// Takes every dependency from the service locator.
FCMService::FCMService()
    : FCMService(locator().get<LocalStorageService>(), locator().get<NavigationService>(),
                 locator().get<UnauthorizedUserService>(), locator().get<EncryptionService>(),
                 locator().get<MessagingClient>(), locator().get<LocalNotifications>())
{
}

QCoro::Task<void> FCMService::notificationsSetup()
{
    // Off phones nothing is requested, connected or subscribed.
    if (!PlatformInfo::isPhone())
        co_return;
    // The steps are awaited in turn, so a step that throws skips all those after it.
    co_await requestNotificationsPermission();
#ifdef Q_OS_IOS
    co_await setupForegroundNotificationsiOS();
#else
    co_await setupForegroundNotificationsAndroid();
#endif
    co_await subscribeToTopic(allTopic);
    co_await setupInteractedMessage();
    listenToBackgroundNotifications();
}

QCoro::Task<void> FCMService::requestNotificationsPermission()
{
    co_await m_messaging->requestPermission();
}

QCoro::Task<void> FCMService::setupForegroundNotificationsAndroid()
{
    // A tap carries the payload set in showForegroundMessageAndroid; isTrue decides whether it
    // opens the account screen.
    connect(m_localNotifications, &LocalNotifications::tapped, this,
            [this](const std::optional<QString> &payload) { openMyAccountIf(isTrue(payload)); });
    co_await m_localNotifications->initialize(defaultNotificationIcon);
    co_await m_localNotifications->createChannel(channel);
    connect(m_messaging, &MessagingClient::foregroundMessageReceived, this,
            [this](const RemoteMessage &message) { showForegroundMessageAndroid(message); });
}

QCoro::Task<void> FCMService::showForegroundMessageAndroid(RemoteMessage message)
{
    const std::optional<RemoteMessage::Notification> &notification = message.notification;
    if (notification && notification->android) {
        const RemoteMessage::AndroidDetails &android = *notification->android;
        std::optional<QString> picturePath;
        if (android.imageUrl) {
            try {
                // A failed image download leaves picturePath empty, and the notification is still
                // shown.
                picturePath = co_await downloadNotificationImage(*android.imageUrl);
            } catch (const Failure &) {
                // Shown without its picture.
            }
        }
        LocalNotification local;
        // Each foreground notification takes the next id from a counter kept on the service.
        local.id = ++m_lastNotificationId;
        local.title = notification->title;
        local.body = notification->body;
        local.channelId = channel.id;
        local.channelName = channel.name;
        local.channelDescription = channel.description;
        local.smallIcon = android.smallIcon.value_or(defaultNotificationIcon);
        local.color = notificationColor;
        local.picturePath = picturePath;
        // The raw value is stored as is; isTrue judges it only when the notification is tapped.
        if (message.data.contains(openMyAccountScreenKey))
            local.payload = message.data.value(openMyAccountScreenKey);
        co_await m_localNotifications->show(local);
    }
    // Runs even when nothing was shown, so a message with no notification can still ask for a
    // refresh.
    co_await refreshDataDetached(std::move(message));
}

QCoro::Task<void> FCMService::setupForegroundNotificationsiOS()
{
    co_await m_messaging->setForegroundPresentation(true, true, true);
    connect(m_messaging, &MessagingClient::foregroundMessageReceived, this,
            [this](const RemoteMessage &message) { refreshDataDetached(message); });
}

QCoro::Task<QString> FCMService::downloadNotificationImage(QString address)
{
    try {
        const network::ApiResponse response = co_await m_client.get(QUrl(address), network::Access::anonymous);
        // Any status but 200 throws; the catch below passes every error through rethrowAsFailure.
        if (response.status != 200)
            throw Failure::generic();
        // The path is fixed, so each download overwrites the previous picture.
        const QString path = AppPaths::privateTempFile("/kavro_notification_image"_L1);
        co_await AtomicFile::write(path, response.body);
        co_return path;
    } catch (...) {
        network::rethrowAsFailure(std::current_exception());
    }
}

QCoro::Task<void> FCMService::subscribeToTopic(QString topic)
{
    // Checked again because this method is public and may be called on its own.
    if (!PlatformInfo::isPhone())
        co_return;
    co_await m_messaging->subscribeToTopic(topic);
}

QCoro::Task<void> FCMService::unsubscribeFromTopic(QString topic)
{
    if (!PlatformInfo::isPhone())
        co_return;
    co_await m_messaging->unsubscribeFromTopic(topic);
}

QCoro::Task<void> FCMService::setupInteractedMessage()
{
    const std::optional<RemoteMessage> initial = co_await m_messaging->initialMessage();
    // The message that launched the app is handled the same way as those that open it later.
    if (initial)
        handleMessage(*initial);
    connect(m_messaging, &MessagingClient::messageOpenedApp, this,
            [this](const RemoteMessage &message) { handleMessage(message); });
}

void FCMService::listenToBackgroundNotifications()
{
    m_messaging->setBackgroundMessageHandler(&FCMService::firebaseMessagingBackgroundHandler);
}

// Background messages are received but need no handling here.
void FCMService::firebaseMessagingBackgroundHandler(const RemoteMessage &) {}

QCoro::Task<void> FCMService::setupDeviceToken()
{
    if (!PlatformInfo::isPhone())
        co_return;
    const std::optional<QString> token = co_await m_messaging->deviceToken();
    if (token) {
        try {
            // A failure here must not stop the refresh listener below from being connected.
            co_await sendTokenToServer(token);
        } catch (const Failure &) {
            // The sign-in-expiry dialog is up; nothing more to do here.
        }
    }
    // The flag keeps a second call from connecting the refresh slot twice.
    if (!m_listensToTokenRefresh) {
        m_listensToTokenRefresh = true;
        connect(m_messaging, &MessagingClient::tokenRefreshed, this,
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
    // With no token nothing is sent.
    if (!token)
        co_return;
    const QByteArray body = json::ObjectWriter().add("token"_L1, *token).toJson();
    try {
        co_await m_client.call(network::ApiCall::post(QStringLiteral("/notification/setdevicetoken"), body));
    } catch (const Failure &failure) {
        if (failure.isUnauthorized)
            throw;
    }
}

QCoro::Task<void> FCMService::refreshDataIfNecessary(RemoteMessage message)
{
    // Only messages whose data marks refreshDataKey as true clear anything.
    if (!isDataTrue(message, refreshDataKey))
        co_return;
    // The keys are removed one after another; a failure leaves the keys after it in place.
    co_await m_storage->removeData(QStringLiteral("localDataVersion"));
    co_await m_storage->removeData(QStringLiteral("localOffreId"));
    co_await m_storage->removeData(QStringLiteral("localAccountState"));
}

QCoro::Task<void> FCMService::refreshDataDetached(RemoteMessage message)
{
    try {
        co_await refreshDataIfNecessary(std::move(message));
    } catch (const Failure &) {
        // The keys stay; the next message asking for a refresh tries again.
    }
}

bool FCMService::isTrue(const std::optional<QString> &value)
{
    // Trims and lower-cases first. Example: " TRUE " becomes "true" and gives true; an empty
    // optional gives false.
    return value && value->trimmed().toLower() == "true"_L1;
}

bool FCMService::isDataTrue(const RemoteMessage &message, const QString &key)
{
    return isTrue(message.data.value(key));
}

void FCMService::handleMessage(const RemoteMessage &message)
{
    openMyAccountIf(isDataTrue(message, openMyAccountScreenKey));
}

void FCMService::openMyAccountIf(bool open)
{
    // Pushes on top of the current stack, unlike a link, which replaces the stack.
    if (open)
        m_navigation->pushNamed(routeHooks().account);
}
