#pragma once

#include "core/network/api_client.h"
#include "core/phone/push/messaging_client.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class EncryptionService;
class LocalStorageService;
class NavigationService;
class UnauthorizedUserService;

// Push notifications on phones: permission, foreground messages, taps on notifications, the
// push topics and the device token sent to the back-end. The application calls it on every
// platform: elsewhere than on a phone the start-up, the topics and the device token complete at
// once and reach no messaging client.
//
// Message data keys (a value counts when it reads "true", ignoring case and surrounding blanks):
//   openMyAccountScreen  a tap on the notification opens the account page;
//   refreshData          on arrival, the stored data version, offer and account state are
//                        deleted, so that the next session setup fetches the module data again.
class FCMService : public QObject
{
    Q_OBJECT

public:
    static inline const QString allTopic = QStringLiteral("All");
    static inline const QString openMyAccountScreenKey = QStringLiteral("openMyAccountScreen");
    static inline const QString refreshDataKey = QStringLiteral("refreshData");
    static inline const LocalNotifications::Channel channel{QStringLiteral("high_importance_channel"),
                                                            QStringLiteral("High Importance Notifications"),
                                                            QStringLiteral(
                                                                "This channel is used for important notifications.")};
    static inline const QString defaultNotificationIcon = QStringLiteral("mipmap/ic_notification");
    static constexpr quint32 notificationColor = 0xFF03738C;

    FCMService(LocalStorageService *storage, NavigationService *navigation, UnauthorizedUserService *unauthorizedUser,
               const EncryptionService *encryption, MessagingClient *messaging, LocalNotifications *localNotifications,
               QObject *parent = nullptr);
    // Takes its services and the platform's messaging from the locator.
    FCMService();

    // Start-up on phones, each step awaited before the next: permission, the foreground set-up
    // of the platform, the topic "All", the notification that launched the application and
    // every later tap, then the background handler. A failing step ends the chain.
    QCoro::Task<void> notificationsSetup();

    QCoro::Task<void> requestNotificationsPermission();
    // Android: messages received in the foreground are shown as local notifications (with
    // their picture when it can be downloaded) and apply their refreshData key.
    QCoro::Task<void> setupForegroundNotificationsAndroid();
    // iOS: the system shows foreground notifications itself; they apply their refreshData key.
    QCoro::Task<void> setupForegroundNotificationsiOS();
    QCoro::Task<void> subscribeToTopic(QString topic);
    QCoro::Task<void> unsubscribeFromTopic(QString topic);
    QCoro::Task<void> setupInteractedMessage();
    // Registers the handler of messages that arrive while the application is in the
    // background; it has nothing to do (the system shows their notifications itself).
    void listenToBackgroundNotifications();
    // Sends the device token now, and every refreshed token from then on (one listener per
    // run, however often the home route opens).
    QCoro::Task<void> setupDeviceToken();
    // Only a 401 leaves it (after the sign-in-expiry dialog and wipe); any other outcome is
    // swallowed.
    QCoro::Task<void> sendTokenToServer(std::optional<QString> token);
    QCoro::Task<void> refreshDataIfNecessary(RemoteMessage message);
    // Downloads a notification's picture (a plain GET, without the back-end's headers) into
    // the one notification picture file, replacing the previous one; returns the file's path.
    QCoro::Task<QString> downloadNotificationImage(QString address);

    // Whether the message's data value under `key` reads "true".
    static bool isDataTrue(const RemoteMessage &message, const QString &key);

private:
    static void firebaseMessagingBackgroundHandler(const RemoteMessage &message);
    static bool isTrue(const std::optional<QString> &value);
    void handleMessage(const RemoteMessage &message);
    void openMyAccountIf(bool open);
    QCoro::Task<void> showForegroundMessageAndroid(RemoteMessage message);
    QCoro::Task<void> refreshDataDetached(RemoteMessage message);
    QCoro::Task<void> sendRefreshedToken(QString token);

    LocalStorageService *m_storage;
    NavigationService *m_navigation;
    MessagingClient *m_messaging;
    LocalNotifications *m_localNotifications;
    network::ApiClient m_client;
    bool m_listensToTokenRefresh = false;
    int m_lastNotificationId = 0;
};
