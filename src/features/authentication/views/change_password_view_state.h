#pragma once

#include "core/ui/widgets/password_change/password_change_flow.h"
#include "features/authentication/models/change_password_view_arguments.h"

#include <QVariantMap>

class AuthenticationController;
class NavigationService;

// State of the route "changePassword", the password reset before sign-in: page 0 takes the
// account's address and has a reset code e-mailed to it; the later pages are the shared flow's.
// Back pops the reset, or replaces it by "introScreen" when it may not go back; "Terminer"
// leaves for "introScreen" alone.
class ChangePasswordViewState : public PasswordChangeFlow
{
    Q_OBJECT
    QML_ELEMENT
    // The route's arguments (ChangePasswordViewArguments); set once, before the start.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(FormField *email READ email CONSTANT)
    Q_PROPERTY(ErrorLine *sendEmailError READ sendEmailError CONSTANT)
    // The code request was refused because the address is not confirmed: page 0 shows the
    // confirmation link instead of a message.
    Q_PROPERTY(bool isEmailNotConfirmed READ isEmailNotConfirmed NOTIFY isEmailNotConfirmedChanged)

public:
    explicit ChangePasswordViewState(QObject *parent = nullptr);

    QVariantMap arguments() const { return m_arguments.toVariantMap(); }
    void setArguments(const QVariantMap &arguments);
    FormField *email() const { return m_email; }
    ErrorLine *sendEmailError() const { return m_sendEmailError; }
    bool isEmailNotConfirmed() const { return m_isEmailNotConfirmed; }

    // The start: the page and fields from the arguments; a link's code is checked right after.
    void componentComplete() override;

    // "ici" of page 0: confirm the address first (verification without a password).
    Q_INVOKABLE void openEmailVerification();

signals:
    void argumentsChanged();
    void isEmailNotConfirmedChanged();

protected:
    void sendCode() override;
    QCoro::Task<bool> checkCode(QString code) override;
    QCoro::Task<bool> sendNewPassword(QString confirmPassword, QString code, QString password) override;
    QString codeEmail() const override;
    void leave() override;
    void finish() override;

private:
    void setEmailNotConfirmed(bool notConfirmed);

    AuthenticationController *const m_controller;
    NavigationService *const m_navigation;
    ChangePasswordViewArguments m_arguments;
    FormField *m_email;
    ErrorLine *m_sendEmailError;
    bool m_isEmailNotConfirmed = false;
};
