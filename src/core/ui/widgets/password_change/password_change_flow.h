#pragma once

#include "core/controllers/leave_once.h"
#include "core/ui/widgets/form_fields/form_field.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class BaseController;
struct Failure;

// The password change in four pages shown one at a time, shared by the reset before sign-in
// and the profile's change: 0 has a code e-mailed, 1 checks the code, 2 sends the new password
// with the code, 3 success. The pages only move forward, one per successful call. A route's
// state derives from it and supplies page 0, its calls, the code rule and where back and
// "Terminer" lead; its screen is a PasswordChangeScreen.
class PasswordChangeFlow : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Base of the password-change screens' states")
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(FormField *code READ code CONSTANT)
    Q_PROPERTY(FormField *password READ password CONSTANT)
    Q_PROPERTY(FormField *confirmPassword READ confirmPassword CONSTANT)
    // The refused request of the code page and of the new-password page.
    Q_PROPERTY(ErrorLine *codeFailure READ codeFailure CONSTANT)
    Q_PROPERTY(ErrorLine *passwordFailure READ passwordFailure CONSTANT)
    // The address the code goes to as the code page shows it: trimmed and lower-cased.
    Q_PROPERTY(QString displayedEmail READ displayedEmail NOTIFY displayedEmailChanged)
    // A call of the route's shared controller runs: the footer spins and a press does nothing.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    static constexpr int successPage = 3;
    using CodeRule = std::optional<QString> (*)(const QString &code);

    int currentPage() const { return m_currentPage; }
    FormField *code() const { return m_code; }
    FormField *password() const { return m_password; }
    FormField *confirmPassword() const { return m_confirmPassword; }
    ErrorLine *codeFailure() const { return m_codeFailure; }
    ErrorLine *passwordFailure() const { return m_passwordFailure; }
    QString displayedEmail() const;
    bool isBusy() const;

    void classBegin() override {}

    // The action button, by page: "Envoyer", "Suivant", "Confirmer", "Terminer".
    Q_INVOKABLE void opPressedAction();
    // The back button and the system back: leaves once, however often it is pressed.
    Q_INVOKABLE void handleBackButtonPress();

signals:
    void currentPageChanged();
    void displayedEmailChanged();
    void busyChanged();

protected:
    // `controller`: the route's shared controller, whose calls these are; `codeRule`: the code
    // page's rule.
    PasswordChangeFlow(BaseController *controller, CodeRule codeRule, QObject *parent);

    // The start from an e-mail link: page 1 with the link's code, checked once the screen is
    // up, as if the user had pressed "Suivant".
    void openOnCode(const QString &code);
    // Runs a page's call: a press waits while it runs; success shows the next page, a refusal
    // goes to `failed`.
    void runPageCall(QCoro::Task<bool> call, std::function<void(const Failure &)> failed);

    // Page 0: checks its own fields, if any, and has the code e-mailed through runPageCall.
    virtual void sendCode() = 0;
    virtual QCoro::Task<bool> checkCode(QString code) = 0;
    virtual QCoro::Task<bool> sendNewPassword(QString confirmPassword, QString code, QString password) = 0;
    // The address the code goes to, as typed or stored.
    virtual QString codeEmail() const = 0;
    // Where back leads (called once).
    virtual void leave() = 0;
    // Where "Terminer" of the success page leads.
    virtual void finish() = 0;

private:
    void submitCode();
    void submitNewPassword();
    void moveToNextPage();
    void setSubmitting(bool submitting);
    void updateBusy();

    QPointer<BaseController> m_controller;
    CodeRule m_codeRule;
    int m_currentPage = 0;
    FormField *m_code;
    FormField *m_password;
    FormField *m_confirmPassword;
    ErrorLine *m_codeFailure;
    ErrorLine *m_passwordFailure;
    bool m_submitting = false;
    bool m_busy = false;
    LeaveOnce m_leaving;
};
