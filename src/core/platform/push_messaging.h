#pragma once

#include <QColor>
#include <QMap>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The notification part of a push message.
struct PushNotification
{
    QString title;
    QString body;
    // Android only: whether the message carries Android details, the name of its small icon
    // (empty: the application's default) and the address of its picture (empty: none).
    bool hasAndroidDetails = false;
    QString androidSmallIcon;
    QString androidImageUrl;
};

// A push message as the messaging service delivers it.
struct PushMessage
{
    QMap<QString, QString> data;
    // Absent for a data-only message.
    std::optional<PushNotification> notification;
};

// A notification the application itself shows (Android, for messages received in the
// foreground).
struct LocalNotification
{
    int id = 0;
    QString title;
    QString body;
    QString channelId;
    QString channelName;
    QString channelDescription;
    QString smallIcon;
    QColor color;
    // A picture file shown as large icon and expanded picture; empty: none.
    QString picturePath;
    // Handed back by localNotificationTapped.
    QString payload;
};

// The platform's push messaging and local notifications (phone builds). The desktop build has
// none: FCMService then holds no instance and does nothing.
class PushMessaging : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Alert, badge and sound.
    virtual QCoro::Task<void> requestPermission() = 0;
    virtual QCoro::Task<void> subscribeToTopic(QString topic) = 0;
    virtual QCoro::Task<void> unsubscribeFromTopic(QString topic) = 0;
    // The device's messaging token; nullopt when the service has none.
    virtual QCoro::Task<std::optional<QString>> token() = 0;
    // The message whose notification launched the application, if any.
    virtual QCoro::Task<std::optional<PushMessage>> initialMessage() = 0;
    // iOS: the system shows foreground notifications itself (alert, badge and sound).
    virtual QCoro::Task<void> presentForegroundNotifications() = 0;
    // Android: the local notifications with their default icon, and their channel (created
    // when missing: maximum importance, badge, sound, vibration, no lights).
    virtual QCoro::Task<void> initializeLocalNotifications(QString defaultIcon, QString channelId,
                                                           QString channelName,
                                                           QString channelDescription) = 0;
    virtual QCoro::Task<void> showLocalNotification(LocalNotification notification) = 0;

signals:
    // A message received while the application is in the foreground.
    void messageReceived(const PushMessage &message);
    // A tapped notification brought the running application to the front.
    void messageOpenedApp(const PushMessage &message);
    void tokenRefreshed(const QString &token);
    // A local notification was tapped.
    void localNotificationTapped(const QString &payload);
};
