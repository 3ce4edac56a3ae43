#pragma once

#include "core/ui/widgets/transient_message.h"

#include <QtQml/qqml.h>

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
    Q_PROPERTY(ToastGravityNs::ToastGravity gravity READ gravity NOTIFY changed)

public:
    static constexpr int defaultDurationMs = 1500;

    using TransientMessage::TransientMessage;
    // The application's toast, shown by the root view.
    static ToastService *instance();

    Q_INVOKABLE void showToast(const QString &message, ToastGravityNs::ToastGravity gravity = ToastGravity::Top,
                               int toastDuration = defaultDurationMs);

    ToastGravity gravity() const { return m_gravity; }

private:
    ToastGravity m_gravity = ToastGravity::Top;
};

// QML's ToastService singleton: ToastService::instance() (foreign, see NavigationServiceForeign).
struct ToastServiceForeign
{
    Q_GADGET
    QML_FOREIGN(ToastService)
    QML_NAMED_ELEMENT(ToastService)
    QML_SINGLETON

public:
    static ToastService *create(QQmlEngine *, QJSEngine *);
};

// Shows a toast from C++ (controllers and services); the same as ToastService::showToast.
void showToast(const QString &message, ToastGravity gravity = ToastGravity::Top,
               int toastDuration = ToastService::defaultDurationMs);
