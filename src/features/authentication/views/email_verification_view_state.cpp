#include "features/authentication/views/email_verification_view_state.h"

#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "features/authentication/controllers/authentication_controller.h"
#include "features/authentication/utils/authentication_rules.h"
#include "features/authentication/utils/flag_scope.h"
#include "features/authentication/utils/form_field.h"

#include <QPointer>

EmailVerificationViewState::EmailVerificationViewState(QObject *parent)
    : AuthenticationViewState(parent),
      m_code(new FormField(this, AuthenticationRules::verificationCodeLength)), m_requestError(new ErrorLine(this))
{
    connect(m_code, &FormField::textChanged, this, &EmailVerificationViewState::isCodeCompleteChanged);
    m_resendTimer.setSingleShot(true);
    m_resendTimer.setInterval(defaultResendDelayMs);
    connect(&m_resendTimer, &QTimer::timeout, this, [this] { setResendState(true, m_isResendShown); });
}

void EmailVerificationViewState::setArguments(const QVariantMap &arguments)
{
    m_arguments = EmailVerificationViewArguments::fromVariantMap(arguments);
    emit argumentsChanged();
}

QString EmailVerificationViewState::displayedEmail() const
{
    return m_arguments.email.trimmed().toLower();
}

bool EmailVerificationViewState::isCodeComplete() const
{
    return m_code->text().size() == AuthenticationRules::verificationCodeLength;
}

void EmailVerificationViewState::componentComplete()
{
    if (m_arguments.code) {
        m_code->setText(*m_arguments.code);
        // Once the screen is up, as if the user had pressed "Terminer".
        QTimer::singleShot(0, this, &EmailVerificationViewState::confirmEmail);
    }
    m_resendTimer.start();
}

void EmailVerificationViewState::confirmEmail()
{
    if (isSubmitting())
        return;
    m_code->trim();
    m_code->clear();
    m_requestError->clear();
    m_code->apply(AuthenticationRules::verificationCodeError(m_code->text()));
    if (m_code->hasError())
        return;
    confirm(m_code->text());
}

QCoro::Task<void> EmailVerificationViewState::confirm(QString code)
{
    const QPointer<EmailVerificationViewState> self(this);
    const FlagScope<AuthenticationViewState> submitting(this, &AuthenticationViewState::setSubmitting);
    const EmailVerificationViewArguments arguments = m_arguments;
    try {
        co_await m_controller->confirmEmail(std::move(code), arguments.email, true);
    } catch (const Failure &failure) {
        if (self)
            m_requestError->show(failure.message);
        co_return;
    }
    if (!self)
        co_return;
    if (!arguments.password) {
        m_navigation->pushNamedAndRemoveAll(QStringLiteral("introScreen"));
        co_return;
    }
    NavigationService *const navigation = m_navigation;
    // While the sign-in runs, leaving waits for it: its end leaves the screen, and the leave's
    // deletions would otherwise remove what it has just stored.
    m_isSigningIn = true;
    bool signedIn = true;
    try {
        co_await m_controller->login(arguments.email, *arguments.password);
    } catch (const Failure &) {
        signedIn = false;
    }
    if (self)
        m_isSigningIn = false;
    if (!signedIn) {
        // The address is confirmed by now: the user signs in by hand from the intro screen.
        if (self)
            navigation->pushNamedAndRemoveAll(QStringLiteral("introScreen"));
        co_return;
    }
    AppConstants::registrationPassword.clear();
    AppConstants::registrationEmail.clear();
    if (self)
        navigation->pushNamedAndRemoveAll(QStringLiteral("home"));
}

void EmailVerificationViewState::showResendButton()
{
    setResendState(false, true);
}

void EmailVerificationViewState::resendVerificationCode()
{
    if (m_isResending)
        return;
    m_code->setText(QString());
    m_code->clear();
    m_requestError->clear();
    resend();
}

QCoro::Task<void> EmailVerificationViewState::resend()
{
    const QPointer<EmailVerificationViewState> self(this);
    const FlagScope<EmailVerificationViewState> resending(this, &EmailVerificationViewState::setResending);
    try {
        co_await m_controller->sendEmail(m_arguments.email, true, false);
        if (self)
            setResendState(m_canResend, false);
    } catch (const Failure &failure) {
        if (self)
            m_requestError->show(failure.message);
    }
}

void EmailVerificationViewState::handleBackButtonPress()
{
    // The running sign-in ends the screen itself, on the home or the intro screen.
    if (m_isSigningIn)
        return;
    if (beginLeaving())
        leave();
}

QCoro::Task<void> EmailVerificationViewState::leave()
{
    const QPointer<EmailVerificationViewState> self(this);
    const EmailVerificationViewArguments arguments = m_arguments;
    try {
        co_await m_controller->removeRegistrationInfosFromStorage(arguments.email);
    } catch (const Failure &) {
        // The store could not be reached: the screen is left all the same.
    }
    if (!self)
        co_return;
    if (arguments.canGoBack)
        m_navigation->pop();
    else
        m_navigation->pushReplacementNamed(QStringLiteral("introScreen"));
}

void EmailVerificationViewState::setResending(bool resending)
{
    if (m_isResending == resending)
        return;
    m_isResending = resending;
    emit resendStateChanged();
}

void EmailVerificationViewState::setResendDelay(int milliseconds)
{
    if (m_resendTimer.interval() == milliseconds)
        return;
    m_resendTimer.setInterval(milliseconds);
    emit resendDelayChanged();
}

void EmailVerificationViewState::setResendState(bool canResend, bool isResendShown)
{
    if (m_canResend == canResend && m_isResendShown == isResendShown)
        return;
    m_canResend = canResend;
    m_isResendShown = isResendShown;
    emit resendStateChanged();
}
