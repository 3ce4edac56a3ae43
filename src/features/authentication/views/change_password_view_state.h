#pragma once

#include "features/authentication/models/change_password_view_arguments.h"
#include "features/authentication/utils/password_change_steps.h"
#include "features/authentication/views/authentication_view_state.h"

#include <QCoro/QCoroTask>
#include <QQmlParserStatus>
#include <QVariantMap>

class ErrorLine;
class FormField;

// State of the password reset before sign-in, four pages shown one at a time: 0 the e-mail
// (a reset code is e-mailed), 1 the code (checked by the back-end), 2 the new password (sent
// with the code), 3 success. The pages only move forward, one per successful call.
class ChangePasswordViewState : public AuthenticationViewState, public QQmlParserStatus, public PasswordChangeSteps
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The route's arguments (ChangePasswordViewArguments); set once, before the start.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(FormField *email READ email CONSTANT)
    Q_PROPERTY(FormField *code READ code CONSTANT)
    Q_PROPERTY(FormField *password READ password CONSTANT)
    Q_PROPERTY(FormField *confirmPassword READ confirmPassword CONSTANT)
    // The e-mail field's text as the code page shows it: trimmed and lower-cased.
    Q_PROPERTY(QString displayedEmail READ displayedEmail NOTIFY displayedEmailChanged)
    Q_PROPERTY(ErrorLine *sendEmailError READ sendEmailError CONSTANT)
    // The code request was refused because the address is not confirmed: page 0 shows the
    // confirmation link instead of a message.
    Q_PROPERTY(bool isEmailNotConfirmed READ isEmailNotConfirmed NOTIFY isEmailNotConfirmedChanged)
    Q_PROPERTY(ErrorLine *confirmEmailError READ confirmEmailError CONSTANT)
    Q_PROPERTY(ErrorLine *resetPasswordError READ resetPasswordError CONSTANT)

public:
    static constexpr int successPage = 3;

    explicit ChangePasswordViewState(QObject *parent = nullptr);

    QVariantMap arguments() const { return m_arguments.toVariantMap(); }
    void setArguments(const QVariantMap &arguments);
    int currentPage() const { return m_currentPage; }
    FormField *email() const { return m_email; }
    QString displayedEmail() const;
    ErrorLine *sendEmailError() const { return m_sendEmailError; }
    bool isEmailNotConfirmed() const { return m_isEmailNotConfirmed; }
    ErrorLine *confirmEmailError() const { return m_confirmEmailError; }
    ErrorLine *resetPasswordError() const { return m_resetPasswordError; }

    void classBegin() override {}
    // The start: the page and fields from the arguments; a link's code is checked right after.
    void componentComplete() override;

    // The action button, by page: "Envoyer", "Suivant", "Confirmer", "Terminer".
    Q_INVOKABLE void opPressedAction();
    // "ici" of page 0: confirm the address first (verification without a password).
    Q_INVOKABLE void openEmailVerification();
    // The back button and the system back: pop, or "introScreen" when the reset may not go back.
    Q_INVOKABLE void handleBackButtonPress();

signals:
    void argumentsChanged();
    void currentPageChanged();
    void displayedEmailChanged();
    void isEmailNotConfirmedChanged();

private:
    void changePasswordStepZeroAction();
    void changePasswordStepOneAction();
    void changePasswordStepTwoAction();
    void moveToNextPage();
    void setEmailNotConfirmed(bool notConfirmed);

    ChangePasswordViewArguments m_arguments;
    int m_currentPage = 0;
    FormField *m_email;
    ErrorLine *m_sendEmailError;
    bool m_isEmailNotConfirmed = false;
    ErrorLine *m_confirmEmailError;
    ErrorLine *m_resetPasswordError;
};
