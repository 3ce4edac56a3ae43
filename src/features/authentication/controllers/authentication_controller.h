#pragma once

#include "core/controllers/base_controller.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AuthenticationService;
class QQmlEngine;
class QJSEngine;

// The application-wide controller of the sign-in screens (login, registration, e-mail
// verification, password reset). They share its one view state: each call turns it busy while
// it runs and idle when it ends, so with overlapping calls the state turns idle when the first
// of them ends. Failures reach the caller unchanged, after the state went back to idle.
class AuthenticationController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AuthenticationController(AuthenticationService *service, QObject *parent = nullptr);
    // The locator's instance, owned by C++.
    static AuthenticationController *create(QQmlEngine *, QJSEngine *);

    QCoro::Task<bool> login(QString email, QString password);
    QCoro::Task<bool> registerUser(QString firstName, QString lastName, QString email, QString password);
    // A confirmation code (isConfirmation) or a password-reset code. Callers that do not wait
    // for it pass changeViewState false, so that the shared state never stays busy behind a
    // screen that does not watch it.
    QCoro::Task<bool> sendEmail(QString email, bool isConfirmation, bool changeViewState = true);
    QCoro::Task<bool> confirmEmail(QString token, QString email, bool isConfirmation);
    QCoro::Task<bool> resetPassword(QString confirmPassword, QString token, QString email, QString password);
    // Leaves the view state as it is.
    QCoro::Task<void> removeRegistrationInfosFromStorage(QString email);

private:
    AuthenticationService *m_service;
};
