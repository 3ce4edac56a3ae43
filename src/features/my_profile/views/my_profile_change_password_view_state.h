#pragma once

#include "features/authentication/utils/form_field.h"
#include "features/authentication/utils/password_change_steps.h"
#include "features/my_profile/models/my_profile_change_password_view_arguments.h"
#include "features/my_profile/views/my_profile_view_state.h"

#include <QCoro/QCoroTask>
#include <QQmlParserStatus>
#include <QVariantMap>

// State of the password change, four pages shown one at a time: 0 has a code e-mailed to the
// signed-in address, 1 checks the code, 2 sends the new password with the code, 3 success.
// The pages only move forward, one per successful call. An e-mail link opens page 1 with its
// code and checks it at once.
class MyProfileChangePasswordViewState : public MyProfileViewState, public QQmlParserStatus, public PasswordChangeSteps
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The route's arguments (MyProfileChangePasswordViewArguments); set once, before the start.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(FormField *code READ code CONSTANT)
    Q_PROPERTY(FormField *password READ password CONSTANT)
    Q_PROPERTY(FormField *confirmPassword READ confirmPassword CONSTANT)
    Q_PROPERTY(ErrorLine *codeFailure READ codeFailure CONSTANT)
    Q_PROPERTY(ErrorLine *passwordFailure READ passwordFailure CONSTANT)
    // The signed-in address as the code page shows it: trimmed and lower-cased.
    Q_PROPERTY(QString displayedEmail READ displayedEmail CONSTANT)

public:
    static constexpr int successPage = 3;

    explicit MyProfileChangePasswordViewState(QObject *parent = nullptr);

    QVariantMap arguments() const { return m_arguments.toVariantMap(); }
    void setArguments(const QVariantMap &arguments);
    int currentPage() const { return m_currentPage; }
    ErrorLine *codeFailure() const { return m_codeFailure; }
    ErrorLine *passwordFailure() const { return m_passwordFailure; }
    QString displayedEmail() const;

    void classBegin() override {}
    void componentComplete() override;

    // The page button: "Envoyer", "Suivant", "Confirmer", "Terminer".
    Q_INVOKABLE void opPressedAction();
    // The back button, the system back and "Terminer": pop, or "home" after an e-mail link.
    Q_INVOKABLE void handleBackButtonPress();

signals:
    void argumentsChanged();
    void currentPageChanged();

private:
    void changePasswordStepOneAction();
    void changePasswordStepTwoAction();
    QCoro::Task<void> sendCode();
    QCoro::Task<void> checkCode(QString code);
    QCoro::Task<void> changePassword(QString confirmPassword, QString code, QString password);
    void moveToNextPage();

    MyProfileChangePasswordViewArguments m_arguments;
    int m_currentPage = 0;
    ErrorLine *m_codeFailure;
    ErrorLine *m_passwordFailure;
};
