#pragma once

#include "core/ui/widgets/password_change/password_change_flow.h"
#include "features/my_profile/models/my_profile_change_password_view_arguments.h"

#include <QVariantMap>

class MyProfileController;
class NavigationService;

// State of the route "myProfileChangePassword", the password change of the signed-in user:
// page 0 has a code e-mailed to the signed-in address; the later pages are the shared flow's.
// Back and "Terminer" pop the screen, or replace it by "home" after an e-mail link.
class MyProfileChangePasswordViewState : public PasswordChangeFlow
{
    Q_OBJECT
    QML_ELEMENT
    // The route's arguments (MyProfileChangePasswordViewArguments); set once, before the start.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)

public:
    explicit MyProfileChangePasswordViewState(QObject *parent = nullptr);

    QVariantMap arguments() const { return m_arguments.toVariantMap(); }
    void setArguments(const QVariantMap &arguments);

    // An e-mail link's code opens page 1 and is checked right after.
    void componentComplete() override;

signals:
    void argumentsChanged();

protected:
    void sendCode() override;
    QCoro::Task<bool> checkCode(QString code) override;
    QCoro::Task<bool> sendNewPassword(QString confirmPassword, QString code, QString password) override;
    QString codeEmail() const override;
    void leave() override;
    void finish() override;

private:
    MyProfileController *const m_controller;
    NavigationService *const m_navigation;
    MyProfileChangePasswordViewArguments m_arguments;
};
