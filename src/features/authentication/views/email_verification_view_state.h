#pragma once

#include "features/authentication/models/email_verification_view_arguments.h"
#include "features/authentication/views/authentication_view_state.h"

#include <QCoro/QCoroTask>
#include <QQmlParserStatus>
#include <QVariantMap>

class ClockTimer;
class ErrorLine;
class FormField;

// State of the e-mail verification screen: the four-digit code with its rule error, the
// request error line, the delayed resend, the confirmation (followed by the sign-in when the
// arguments carry a password) and the back road, which deletes the stored registration.
class EmailVerificationViewState : public AuthenticationViewState, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The route's arguments (EmailVerificationViewArguments); set once, before the start.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    // The address as shown: trimmed and lower-cased.
    Q_PROPERTY(QString displayedEmail READ displayedEmail NOTIFY argumentsChanged)
    Q_PROPERTY(FormField *code READ code CONSTANT)
    Q_PROPERTY(ErrorLine *requestError READ requestError CONSTANT)
    // 4 characters are in the entry: "Terminer" is enabled.
    Q_PROPERTY(bool isCodeComplete READ isCodeComplete NOTIFY isCodeCompleteChanged)
    // The link "E-mail non reçu ?" is shown (10 seconds after the screen opened).
    Q_PROPERTY(bool canResend READ canResend NOTIFY resendStateChanged)
    Q_PROPERTY(bool isResendShown READ isResendShown NOTIFY resendStateChanged)
    Q_PROPERTY(bool isResending READ isResending NOTIFY resendStateChanged)
    // How long after the start the link shows, in milliseconds.
    Q_PROPERTY(int resendDelay READ resendDelay WRITE setResendDelay NOTIFY resendDelayChanged)

public:
    static constexpr int defaultResendDelayMs = 10000;

    explicit EmailVerificationViewState(QObject *parent = nullptr);

    QVariantMap arguments() const { return m_arguments.toVariantMap(); }
    void setArguments(const QVariantMap &arguments);
    QString displayedEmail() const;
    FormField *code() const { return m_code; }
    ErrorLine *requestError() const { return m_requestError; }
    bool isCodeComplete() const;
    bool canResend() const { return m_canResend; }
    bool isResendShown() const { return m_isResendShown; }
    bool isResending() const { return m_isResending; }
    void setResending(bool resending);
    int resendDelay() const { return m_resendDelayMs; }
    void setResendDelay(int milliseconds);

    void classBegin() override {}
    // The start of the screen: prefills a link's code (checked right after), starts the
    // resend delay.
    void componentComplete() override;

    // "Terminer" (and a link's code): tests the code rules and confirms the address.
    Q_INVOKABLE void confirmEmail();
    // "E-mail non reçu ?": the link gives way to the "Renvoyer" button.
    Q_INVOKABLE void showResendButton();
    // "Renvoyer": clears the code and the error lines and has a new code e-mailed, without
    // the shared busy state, so that the entry and "Terminer" stay usable meanwhile.
    Q_INVOKABLE void resendVerificationCode();
    // The back button and the system back: deletes the stored registration of this address,
    // then leaves (pop, or "introScreen" when the screen may not go back). Runs once.
    Q_INVOKABLE void handleBackButtonPress();

signals:
    void argumentsChanged();
    void isCodeCompleteChanged();
    void resendStateChanged();
    void resendDelayChanged();

private:
    QCoro::Task<void> confirm(QString code);
    static QCoro::Task<bool> signInAfterConfirmation(AuthenticationController *controller,
                                                     EmailVerificationViewArguments arguments);
    void leave();
    void setResendState(bool canResend, bool isResendShown);
    void startResendTimer();

    EmailVerificationViewArguments m_arguments;
    FormField *m_code;
    ErrorLine *m_requestError;
    int m_resendDelayMs = defaultResendDelayMs;
    ClockTimer *m_resendTimer = nullptr;
    bool m_canResend = false;
    bool m_isResendShown = false;
    bool m_isResending = false;
    bool m_isSigningIn = false;
};
