#pragma once

#include "core/ui/widgets/transient_message.h"

class QQmlEngine;
class QJSEngine;

namespace ToastGravityNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(ToastGravity)

enum class ToastGravity { Top, Center, Bottom };
Q_ENUM_NS(ToastGravity)
}  // namespace ToastGravityNs

using ToastGravity = ToastGravityNs::ToastGravity;

// The application's one toast: white text on black at the top, centre or bottom of the
// window; the root view's toast overlay draws it.
class ToastService : public TransientMessage
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ToastGravityNs::ToastGravity gravity READ gravity NOTIFY changed)

public:
    static constexpr int defaultDurationMs = 1500;

    using TransientMessage::TransientMessage;
    static ToastService *instance();
    static ToastService *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void showToast(const QString &message,
                               ToastGravityNs::ToastGravity gravity = ToastGravity::Top,
                               int toastDuration = defaultDurationMs);

    ToastGravity gravity() const { return m_gravity; }

private:
    ToastGravity m_gravity = ToastGravity::Top;
};

// Shows a toast from C++ (controllers and services); the same as ToastService::showToast.
void showToast(const QString &message, ToastGravity gravity = ToastGravity::Top,
               int toastDuration = ToastService::defaultDurationMs);
