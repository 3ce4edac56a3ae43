#include "core/ui/widgets/toast_service.h"

#include <QJSEngine>

ToastService *ToastService::instance()
{
    static ToastService service(nullptr);
    return &service;
}

ToastService *ToastService::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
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
