#pragma once

#include "features/authentication/views/authentication_view_state.h"

#include <QCoro/QCoroTask>

class ErrorLine;
class FormField;

// State of the registration screen: the four fields with their rule errors, the request error
// line, the two lines for an address that is already registered, and the screen's links.
class RegistrationViewState : public AuthenticationViewState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FormField *lastName READ lastName CONSTANT)
    Q_PROPERTY(FormField *firstName READ firstName CONSTANT)
    Q_PROPERTY(FormField *email READ email CONSTANT)
    Q_PROPERTY(FormField *password READ password CONSTANT)
    Q_PROPERTY(ErrorLine *requestError READ requestError CONSTANT)
    // The address is registered and confirmed: links to sign in or to reset the password.
    Q_PROPERTY(bool isEmailTaken READ isEmailTaken NOTIFY emailStateChanged)
    // The address is registered but not confirmed: a link to confirm it.
    Q_PROPERTY(bool isEmailNotConfirmed READ isEmailNotConfirmed NOTIFY emailStateChanged)

public:
    explicit RegistrationViewState(QObject *parent = nullptr);

    FormField *lastName() const { return m_lastName; }
    FormField *firstName() const { return m_firstName; }
    FormField *email() const { return m_email; }
    FormField *password() const { return m_password; }
    ErrorLine *requestError() const { return m_requestError; }
    bool isEmailTaken() const { return m_isEmailTaken; }
    bool isEmailNotConfirmed() const { return m_isEmailNotConfirmed; }

    // "S'inscrire": trims the names and the e-mail, tests the rules, creates the account, has
    // a confirmation code e-mailed and opens the verification with the typed password.
    Q_INVOKABLE void onPressAction();
    // "ici" to sign in and "Vous avez déja un compte?": the login screen in place of this one.
    Q_INVOKABLE void openLogin();
    // "ici" to reset the password: the reset, with the typed address when it is a valid one.
    Q_INVOKABLE void openChangePassword();
    // "ici" to confirm the address: a new confirmation code, then the verification without a
    // password (a confirmed code there ends on the intro screen).
    Q_INVOKABLE void openEmailVerification();

signals:
    void emailStateChanged();

private:
    QCoro::Task<void> registerUser(QString firstName, QString lastName, QString email, QString password);
    void setEmailState(bool isEmailTaken, bool isEmailNotConfirmed);

    FormField *m_lastName;
    FormField *m_firstName;
    FormField *m_email;
    FormField *m_password;
    ErrorLine *m_requestError;
    bool m_isEmailTaken = false;
    bool m_isEmailNotConfirmed = false;
};
