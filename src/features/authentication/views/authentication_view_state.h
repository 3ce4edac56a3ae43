#pragma once

#include "core/controllers/leave_once.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AuthenticationController;
class NavigationService;

// Base of the sign-in screens' states. A state lives as long as its screen: a request that
// ends after the screen was closed changes nothing (each runs as an action of the state, see
// core/controllers/owner_action.h). A form takes no second submit while its request runs.
class AuthenticationViewState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)

public:
    bool isSubmitting() const { return m_isSubmitting; }
    void setSubmitting(bool submitting);

    // Has a new confirmation code e-mailed (not awaited, without the shared busy state) and
    // pushes the verification of the address without a password.
    static void openEmailVerificationFor(AuthenticationController *controller, NavigationService *navigation,
                                         const QString &email);

signals:
    void isSubmittingChanged();

protected:
    // Takes the shared controller and the navigator from the locator.
    explicit AuthenticationViewState(QObject *parent = nullptr);

    // True the first time only: a screen with a back road of its own is left exactly once,
    // however often back is pressed.
    bool beginLeaving() { return m_leaving.begin(); }
    // Pushes the password reset, prefilled with the typed address when it is a valid one.
    void openChangePasswordFor(const QString &typedEmail);

    AuthenticationController *const m_controller;
    NavigationService *const m_navigation;

private:
    bool m_isSubmitting = false;
    LeaveOnce m_leaving;
};
