/*
 * Exposes the sign-in service to QML as a singleton. Each call forwards to AuthenticationService
 * and holds a BusyScope guard across the awaited request, so the shared view state stays busy
 * until the service call completes or throws. create hands QML the locator's instance rather than
 * a new one, so QML and C++ share the same state.
 */
#include "features/authentication/controllers/authentication_controller.h"

#include "core/controllers/owner_action.h"
#include "core/service_locator/locator.h"
#include "features/authentication/services/authentication_service.h"

#include <QJSEngine>

#include <optional>

AuthenticationController::AuthenticationController(AuthenticationService *service, QObject *parent)
    : BaseController(parent), m_service(service)
{
}

AuthenticationController *AuthenticationController::create(QQmlEngine *, QJSEngine *)
{
    auto *controller = locator().get<AuthenticationController>();
    // Under C++ ownership the JS engine never garbage-collects the instance the locator keeps
    // returning.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

QCoro::Task<bool> AuthenticationController::login(QString email, QString password)
{
    // The guard lives in the coroutine frame, so it outlives the co_await and is released whether
    // the service returns or throws.
    const BusyScope busy(this, &BaseController::setBusy);
    co_return co_await m_service->login(std::move(email), std::move(password));
}

QCoro::Task<bool> AuthenticationController::registerUser(QString firstName, QString lastName, QString email,
                                                         QString password)
{
    const BusyScope busy(this, &BaseController::setBusy);
    co_return co_await m_service->registerUser(std::move(firstName), std::move(lastName), std::move(email),
                                               std::move(password));
}

QCoro::Task<bool> AuthenticationController::sendEmail(QString email, bool isConfirmation, bool changeViewState)
{
    // An empty optional means no guard at all, so a request made without waiting leaves the view
    // state exactly as it was.
    std::optional<BusyScope> busy;
    if (changeViewState)
        busy.emplace(this, &BaseController::setBusy);
    // The service takes a ready path, built here from the address and the code kind.
    co_return co_await m_service->sendEmail(AuthenticationService::sendEmailPath(email, isConfirmation));
}

QCoro::Task<bool> AuthenticationController::confirmEmail(QString token, QString email, bool isConfirmation)
{
    const BusyScope busy(this, &BaseController::setBusy);
    co_return co_await m_service->confirmEmail(std::move(token), std::move(email), isConfirmation);
}

QCoro::Task<bool> AuthenticationController::resetPassword(QString confirmPassword, QString token, QString email,
                                                          QString password)
{
    const BusyScope busy(this, &BaseController::setBusy);
    co_return co_await m_service->resetPassword(std::move(confirmPassword), std::move(token), std::move(email),
                                                std::move(password));
}

QCoro::Task<void> AuthenticationController::removeRegistrationInfosFromStorage(QString email)
{
    co_await m_service->removeRegistrationInfosFromStorage(std::move(email));
}
