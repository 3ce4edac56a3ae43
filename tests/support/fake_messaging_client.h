#pragma once

#include "core/phone/push/messaging_client.h"

#include <QStringList>

// Messaging for tests: records the calls in order ("requestPermission", "subscribe All",
// "unsubscribe Valide", ...) and answers with the values set. Tests emit the signals
// themselves to deliver messages and token refreshes.
class FakeMessagingClient : public MessagingClient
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

    QStringList calls;
    BackgroundHandler backgroundHandler = nullptr;
    std::optional<QString> token;
    bool failTokenRequest = false;  // deviceToken() throws std::runtime_error
    std::optional<RemoteMessage> launchMessage;
};

// Local notifications for tests: keeps what was set up and shown; tests emit tapped().
class FakeLocalNotifications : public LocalNotifications
{
    Q_OBJECT

public:
    using LocalNotifications::LocalNotifications;

    QCoro::Task<void> initialize(QString defaultIcon) override;
    QCoro::Task<void> createChannel(Channel channel) override;
    QCoro::Task<void> show(LocalNotification notification) override;

    std::optional<QString> defaultIcon;
    QList<Channel> channels;
    QList<LocalNotification> shown;
};
