#pragma once

#include "core/platform/push_messaging.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

// A phone's messaging service for tests: records topic changes in order (as "+Topic" and
// "-Topic"), hands out a set token and lets the test deliver messages and token refreshes
// through the base class's signals.
class FakePushMessaging : public PushMessaging
{
public:
    QCoro::Task<void> requestPermission() override
    {
        calls.append(QStringLiteral("permission"));
        co_return;
    }
    QCoro::Task<void> subscribeToTopic(QString topic) override
    {
        calls.append(u'+' + topic);
        co_return;
    }
    QCoro::Task<void> unsubscribeFromTopic(QString topic) override
    {
        calls.append(u'-' + topic);
        co_return;
    }
    QCoro::Task<std::optional<QString>> token() override { co_return deviceToken; }
    QCoro::Task<std::optional<PushMessage>> initialMessage() override { co_return launchMessage; }
    QCoro::Task<void> presentForegroundNotifications() override
    {
        calls.append(QStringLiteral("presentForeground"));
        co_return;
    }
    QCoro::Task<void> initializeLocalNotifications(QString defaultIcon, QString channelId, QString,
                                                   QString) override
    {
        calls.append(QStringLiteral("initialize ") + defaultIcon + u' ' + channelId);
        co_return;
    }
    QCoro::Task<void> showLocalNotification(LocalNotification notification) override
    {
        shown.append(notification);
        co_return;
    }

    // Only topic changes: "+Valide", "-Evaluation"...
    QStringList topicCalls() const { return calls.filter(QRegularExpression(QStringLiteral("^[+-]"))); }

    QStringList calls;
    QList<LocalNotification> shown;
    std::optional<QString> deviceToken = QStringLiteral("device-token-1");
    std::optional<PushMessage> launchMessage;
};
