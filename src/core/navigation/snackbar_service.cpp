#include "core/navigation/snackbar_service.h"

#include "core/service_locator/locator.h"

#include <QJSEngine>

SnackbarService *SnackbarServiceForeign::create(QQmlEngine *, QJSEngine *)
{
    auto *service = locator().get<SnackbarService>();
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

void SnackbarService::showSnackbar(const QString &message, int durationMs)
{
    show(message, durationMs);
}
