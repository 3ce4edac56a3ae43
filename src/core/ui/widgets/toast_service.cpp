/*
 * Provides the one ToastService, a function-local static built on first use. QML receives that
 * same object with C++ ownership, so the engine never deletes it. Gravity is stored before show
 * emits changed.
 */
#include "core/ui/widgets/toast_service.h"

#include <QJSEngine>

ToastService *ToastService::instance()
{
    static ToastService service;
    return &service;
}

ToastService *ToastServiceForeign::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(ToastService::instance(), QJSEngine::CppOwnership);
    return ToastService::instance();
}

void ToastService::showToast(const QString &message, ToastGravity gravity, int toastDuration)
{
    m_gravity = gravity;
    show(message, toastDuration);
}

void showToast(const QString &message, ToastGravity gravity, int toastDuration)
{
    ToastService::instance()->showToast(message, gravity, toastDuration);
}
