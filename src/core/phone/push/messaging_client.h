#pragma once

#include <QCoro/QCoroTask>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

// A push message as the messaging service delivers it.
struct RemoteMessage
{
    struct AndroidDetails
    {
        std::optional<QString> smallIcon;
        std::optional<QString> imageUrl;
    };
    struct Notification
    {
        QString title;
        QString body;
        std::optional<AndroidDetails> android;
    };

    QMap<QString, QString> data;
    std::optional<Notification> notification;
};
Q_DECLARE_METATYPE(RemoteMessage)

// The push-messaging service of phone builds: permission, topics, the device token and the
// messages, delivered as signals.
class MessagingClient : public QObject
{
    Q_OBJECT

public:
    // Runs outside the application's event loop, for messages that arrive in the background:
    // it can reach no object of the running application.
    using BackgroundHandler = void (*)(const RemoteMessage &message);

    using QObject::QObject;

    // Alert, badge and sound; nothing provisional.
    virtual QCoro::Task<void> requestPermission() = 0;
    // iOS: let the system show notifications that arrive in the foreground.
    virtual QCoro::Task<void> setForegroundPresentation(bool alert, bool badge, bool sound) = 0;
    virtual QCoro::Task<void> subscribeToTopic(QString topic) = 0;
    virtual QCoro::Task<void> unsubscribeFromTopic(QString topic) = 0;
    virtual QCoro::Task<std::optional<QString>> deviceToken() = 0;
    // The message whose notification launched the application, if any.
    virtual QCoro::Task<std::optional<RemoteMessage>> initialMessage() = 0;
    virtual void setBackgroundMessageHandler(BackgroundHandler handler) = 0;

Q_SIGNALS:
    void tokenRefreshed(const QString &token);
    void foregroundMessageReceived(const RemoteMessage &message);
    // A tap on a notification brought the running application to the front.
    void messageOpenedApp(const RemoteMessage &message);
};

// A notification shown by the application itself (Android, for messages in the foreground).
struct LocalNotification
{
    int id = 0;
    QString title;
    QString body;
    QString channelId;
    QString channelName;
    QString channelDescription;
    QString smallIcon;
    quint32 color = 0;
    std::optional<QString> picturePath;  // large icon and expanded picture
    std::optional<QString> payload;      // handed back when the user taps it
};

// The platform's local notifications (Android).
class LocalNotifications : public QObject
{
    Q_OBJECT

public:
    struct Channel
    {
        QString id;
        QString name;
        QString description;
    };

    using QObject::QObject;

    virtual QCoro::Task<void> initialize(QString defaultIcon) = 0;
    // Importance maximum, badge, sound and vibration on, lights off; kept when it exists.
    virtual QCoro::Task<void> createChannel(Channel channel) = 0;
    virtual QCoro::Task<void> show(LocalNotification notification) = 0;

Q_SIGNALS:
    void tapped(const std::optional<QString> &payload);
};

// Desktop builds receive no push message: no token, no launch message, no signal ever.
class DesktopMessagingClient : public MessagingClient
{
    Q_OBJECT

public:
    using MessagingClient::MessagingClient;

    QCoro::Task<void> requestPermission() override;
    QCoro::Task<void> setForegroundPresentation(bool alert, bool badge, bool sound) override;
    QCoro::Task<void> subscribeToTopic(QString topic) override;
    QCoro::Task<void> unsubscribeFromTopic(QString topic) override;
    QCoro::Task<std::optional<QString>> deviceToken() override;
    QCoro::Task<std::optional<RemoteMessage>> initialMessage() override;
    void setBackgroundMessageHandler(BackgroundHandler handler) override;
};

// Desktop builds show no local notification.
class DesktopLocalNotifications : public LocalNotifications
{
    Q_OBJECT

public:
    using LocalNotifications::LocalNotifications;

    QCoro::Task<void> initialize(QString defaultIcon) override;
    QCoro::Task<void> createChannel(Channel channel) override;
    QCoro::Task<void> show(LocalNotification notification) override;
};
