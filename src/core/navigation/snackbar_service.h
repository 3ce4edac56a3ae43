#pragma once

#include "core/ui/widgets/transient_message.h"

class QQmlEngine;
class QJSEngine;

// Shows a snack bar at the bottom of the window without a screen of its own (services and
// screens alike); a new one hides the one on screen first. The root view draws it.
class SnackbarService : public TransientMessage
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int defaultDurationMs = 4000;

    using TransientMessage::TransientMessage;
    static SnackbarService *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void showSnackbar(const QString &message, int durationMs = defaultDurationMs);
};
