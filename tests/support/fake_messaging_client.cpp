#include "support/fake_messaging_client.h"

#include <stdexcept>
#include <utility>

QCoro::Task<void> FakeMessagingClient::requestPermission()
{
    calls.append(QStringLiteral("requestPermission"));
    co_return;
}

QCoro::Task<void> FakeMessagingClient::setForegroundPresentation(bool alert, bool badge, bool sound)
{
    // The three flags follow the name in argument order, so one string records the whole setting.
    calls.append(QStringLiteral("setForegroundPresentation %1 %2 %3").arg(alert).arg(badge).arg(sound));
    co_return;
}

QCoro::Task<void> FakeMessagingClient::subscribeToTopic(QString topic)
{
    calls.append(QStringLiteral("subscribe ") + topic);
    co_return;
}

QCoro::Task<void> FakeMessagingClient::unsubscribeFromTopic(QString topic)
{
    calls.append(QStringLiteral("unsubscribe ") + topic);
    co_return;
}

QCoro::Task<std::optional<QString>> FakeMessagingClient::deviceToken()
{
    calls.append(QStringLiteral("deviceToken"));
    // The call is recorded before the failure check, so a failing token request still shows in
    // `calls`.
    if (failTokenRequest)
        throw std::runtime_error("no messaging token");
    co_return std::as_const(token);  // QCoro 0.8 moves from a plain lvalue
}

QCoro::Task<std::optional<RemoteMessage>> FakeMessagingClient::initialMessage()
{
    calls.append(QStringLiteral("initialMessage"));
    co_return std::as_const(launchMessage);  // QCoro 0.8 moves from a plain lvalue
}

void FakeMessagingClient::setBackgroundMessageHandler(BackgroundHandler handler)
{
    calls.append(QStringLiteral("setBackgroundMessageHandler"));
    // Stored as given, so a test can call the handler itself.
    backgroundHandler = handler;
}

QCoro::Task<void> FakeLocalNotifications::initialize(QString icon)
{
    // `defaultIcon` stays empty until this runs, so a test can tell whether initialization
    // happened.
    defaultIcon = icon;
    co_return;
}

QCoro::Task<void> FakeLocalNotifications::createChannel(Channel channel)
{
    channels.append(channel);
    co_return;
}

QCoro::Task<void> FakeLocalNotifications::show(LocalNotification notification)
{
    // Appended in the order shown; nothing is displayed.
    shown.append(notification);
    co_return;
}
