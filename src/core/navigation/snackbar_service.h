#pragma once

#include "core/ui/widgets/transient_message.h"

#include <QtQml/qqml.h>

class QQmlEngine;
class QJSEngine;

// Shows a snack bar at the bottom of the window without a screen of its own (services and
// screens alike); a new one hides the one on screen first. The root view draws it.
class SnackbarService : public TransientMessage
{
    Q_OBJECT

public:
    static constexpr int defaultDurationMs = 4000;

    using TransientMessage::TransientMessage;

    Q_INVOKABLE void showSnackbar(const QString &message, int durationMs = defaultDurationMs);
};

// QML's SnackbarService singleton: the locator's instance (foreign, see NavigationServiceForeign).
struct SnackbarServiceForeign
{
    Q_GADGET
    QML_FOREIGN(SnackbarService)
    QML_NAMED_ELEMENT(SnackbarService)
    QML_SINGLETON

public:
    static SnackbarService *create(QQmlEngine *, QJSEngine *);
};
