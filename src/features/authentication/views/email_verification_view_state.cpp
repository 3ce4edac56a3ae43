#include "features/authentication/views/email_verification_view_state.h"

#include "core/constants/app_constants.h"
#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/route_hooks.h"
#include "core/ui/widgets/form_fields/form_field.h"
#include "core/ui/widgets/form_fields/form_rules.h"
#include "core/utils/clock_timer.h"
#include "features/authentication/controllers/authentication_controller.h"

#include <QTimer>

#include <chrono>

EmailVerificationViewState::EmailVerificationViewState(QObject *parent)
    : AuthenticationViewState(parent), m_code(new FormField(this, FormRules::verificationCodeLength)),
      m_requestError(new ErrorLine(this))
{
    connect(m_code, &FormField::textChanged, this, &EmailVerificationViewState::isCodeCompleteChanged);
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
    return m_code->text().size() == FormRules::verificationCodeLength;
}

void EmailVerificationViewState::componentComplete()
{
    if (m_arguments.code) {
        m_code->setText(*m_arguments.code);
        // Once the screen is up, as if the user had pressed "Terminer".
        QTimer::singleShot(0, this, &EmailVerificationViewState::confirmEmail);
    }
    startResendTimer();
}

void EmailVerificationViewState::startResendTimer()
{
    delete m_resendTimer;
    m_resendTimer = ClockTimer::singleShot(std::chrono::milliseconds(m_resendDelayMs), this);
    connect(m_resendTimer, &ClockTimer::tick, this, [this] { setResendState(true, m_isResendShown); });
}

void EmailVerificationViewState::confirmEmail()
{
    if (isSubmitting())
        return;
    m_code->trim();
    m_code->clear();
    m_requestError->clear();
    m_code->apply(FormRules::verificationCodeError(m_code->text()));
    if (m_code->hasError())
        return;
    runAction(this, confirm(m_code->text()))
        .busy(&AuthenticationViewState::setSubmitting)
        .onFailure([this](const Failure &failure) { m_requestError->show(failure.message); })
        .start();
}

QCoro::Task<void> EmailVerificationViewState::confirm(QString code)
{
    const EmailVerificationViewArguments arguments = m_arguments;
    co_await alive(this, m_controller->confirmEmail(std::move(code), arguments.email, true));
    if (!arguments.password) {
        m_navigation->pushNamedAndRemoveAll(routeHooks().signedOut);
        co_return;
    }
    // The address is confirmed by now: when the sign-in fails, the user signs in by hand from
    // the intro screen.
    // While the sign-in runs, leaving waits for it: its end leaves the screen, and the leave's
    // deletions would otherwise remove what it has just stored.
    m_isSigningIn = true;
    const bool signedIn = co_await alive(this, signInAfterConfirmation(m_controller, arguments));
    m_isSigningIn = false;
    m_navigation->pushNamedAndRemoveAll(signedIn ? routeHooks().home : routeHooks().signedOut);
}

// Takes no `this`: the registration password is forgotten after a sign-in even when the
// screen closed meanwhile.
QCoro::Task<bool> EmailVerificationViewState::signInAfterConfirmation(AuthenticationController *controller,
                                                                      EmailVerificationViewArguments arguments)
{
    try {
        co_await controller->login(arguments.email, *arguments.password);
    } catch (const Failure &) {
        co_return false;
    }
    appConstants().setRegistrationPassword({});
    appConstants().setRegistrationEmail({});
    co_return true;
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
    runAction(this, m_controller->sendEmail(m_arguments.email, true, false))
        .busy(&EmailVerificationViewState::setResending)
        .onSuccess([this](bool) { setResendState(m_canResend, false); })
        .onFailure([this](const Failure &failure) { m_requestError->show(failure.message); })
        .start();
}

void EmailVerificationViewState::handleBackButtonPress()
{
    // The running sign-in ends the screen itself, on the home or the intro screen.
    if (m_isSigningIn)
        return;
    if (beginLeaving())
        leave();
}

void EmailVerificationViewState::leave()
{
    // The store may fail: the screen is left all the same.
    const auto goBack = [this] {
        if (m_arguments.canGoBack)
            m_navigation->pop();
        else
            m_navigation->pushReplacementNamed(routeHooks().signedOut);
    };
    runAction(this, m_controller->removeRegistrationInfosFromStorage(m_arguments.email))
        .onSuccess(goBack)
        .onFailure([goBack](const Failure &) { goBack(); })
        .start();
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
    if (m_resendDelayMs == milliseconds)
        return;
    m_resendDelayMs = milliseconds;
    // A running wait starts again with the new delay.
    if (m_resendTimer && m_resendTimer->isActive())
        startResendTimer();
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
