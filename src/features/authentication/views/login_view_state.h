#pragma once

#include "features/authentication/views/authentication_view_state.h"

#include <QCoro/QCoroTask>

class ErrorLine;
class FormField;

// State of the login screen: the e-mail and password fields with their rule errors, the
// request error line, the "Connexion" action and the link to the password reset.
class LoginViewState : public AuthenticationViewState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FormField *email READ email CONSTANT)
    Q_PROPERTY(FormField *password READ password CONSTANT)
    Q_PROPERTY(ErrorLine *requestError READ requestError CONSTANT)

public:
    explicit LoginViewState(QObject *parent = nullptr);

    FormField *email() const { return m_email; }
    FormField *password() const { return m_password; }
    ErrorLine *requestError() const { return m_requestError; }

    // "Connexion": trims the e-mail, tests the rules and signs in; on success "home" replaces
    // the whole stack, on failure the message shows under the form.
    Q_INVOKABLE void onPressAction();
    // "mot de passe oublié?": the reset, with the typed address when it is a valid one.
    Q_INVOKABLE void openChangePassword();

private:
    FormField *m_email;
    FormField *m_password;
    ErrorLine *m_requestError;
};
