/*
 * Desktop implementations of the messaging and local-notification interfaces. Each task completes
 * at once and does nothing, the token and the launch message are always absent, and the background
 * handler is dropped, so no signal is ever emitted.
 */
#include "core/phone/push/messaging_client.h"

QCoro::Task<void> DesktopMessagingClient::requestPermission()
{
    co_return;
}

QCoro::Task<void> DesktopMessagingClient::setForegroundPresentation(bool, bool, bool)
{
    co_return;
}

QCoro::Task<void> DesktopMessagingClient::subscribeToTopic(QString)
{
    co_return;
}

QCoro::Task<void> DesktopMessagingClient::unsubscribeFromTopic(QString)
{
    co_return;
}

QCoro::Task<std::optional<QString>> DesktopMessagingClient::deviceToken()
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<RemoteMessage>> DesktopMessagingClient::initialMessage()
{
    co_return std::nullopt;
}

// The handler is not kept, since a desktop build never receives a background message to pass to
// it.
void DesktopMessagingClient::setBackgroundMessageHandler(BackgroundHandler) {}

QCoro::Task<void> DesktopLocalNotifications::initialize(QString)
{
    co_return;
}

QCoro::Task<void> DesktopLocalNotifications::createChannel(Channel)
{
    co_return;
}

QCoro::Task<void> DesktopLocalNotifications::show(LocalNotification)
{
    co_return;
}
