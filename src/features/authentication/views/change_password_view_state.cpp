/*
 * Runs page 0 of the password reset (the address check, the code request and the
 * unconfirmed-address refusal). It hands the shared flow the code check and the new-password
 * request, both sent with the address in page 0's field, and the two ways out.
 */
#include "features/authentication/views/change_password_view_state.h"

#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/route_hooks.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/form_fields/form_field.h"
#include "core/ui/widgets/form_fields/form_rules.h"
#include "features/authentication/controllers/authentication_controller.h"
#include "features/authentication/services/authentication_service.h"
#include "features/authentication/views/authentication_view_state.h"

ChangePasswordViewState::ChangePasswordViewState(QObject *parent)
    : PasswordChangeFlow(locator().get<AuthenticationController>(), FormRules::verificationCodeError, parent),
      m_controller(locator().get<AuthenticationController>()), m_navigation(locator().get<NavigationService>()),
      m_email(new FormField(this)), m_sendEmailError(new ErrorLine(this))
{
    connect(m_email, &FormField::textChanged, this, &ChangePasswordViewState::displayedEmailChanged);
}

void ChangePasswordViewState::setArguments(const QVariantMap &arguments)
{
    m_arguments = ChangePasswordViewArguments::fromVariantMap(arguments);
    emit argumentsChanged();
}

void ChangePasswordViewState::componentComplete()
{
    // An empty address in the arguments leaves the field as it is rather than blanking it.
    if (!m_arguments.email.isEmpty())
        m_email->setText(m_arguments.email);
    if (m_arguments.code)
        openOnCode(*m_arguments.code);
}

void ChangePasswordViewState::sendCode()
{
    m_email->trim();
    m_email->clear();
    m_sendEmailError->clear();
    // The unconfirmed-address link from an earlier refusal goes away before the new try, so only
    // this attempt's outcome shows.
    setEmailNotConfirmed(false);
    m_email->apply(FormRules::emailError(m_email->text()));
    // An invalid address stops here with its rule error, and no request is sent.
    if (m_email->hasError())
        return;
    runPageCall(m_controller->sendEmail(m_email->text(), false), [this](const Failure &failure) {
        // A refusal for an unconfirmed address shows the confirmation link instead of a message;
        // any other failure shows its message under page 0.
        if (failure.isRefusedWith(AuthenticationService::emailNotConfirmedKey))
            setEmailNotConfirmed(true);
        else
            m_sendEmailError->show(failure.message);
    });
}

QCoro::Task<bool> ChangePasswordViewState::checkCode(QString code)
{
    // The code goes with the address in page 0's field at the time of the call.
    return m_controller->confirmEmail(std::move(code), m_email->text(), false);
}

QCoro::Task<bool> ChangePasswordViewState::sendNewPassword(QString confirmPassword, QString code, QString password)
{
    return m_controller->resetPassword(std::move(confirmPassword), std::move(code), m_email->text(),
                                       std::move(password));
}

QString ChangePasswordViewState::codeEmail() const
{
    return m_email->text();
}

void ChangePasswordViewState::openEmailVerification()
{
    AuthenticationViewState::openEmailVerificationFor(m_controller, m_navigation, m_email->text());
}

void ChangePasswordViewState::leave()
{
    // Back pops only when the arguments allow going back; otherwise the signed-out route takes the
    // reset's place.
    if (m_arguments.canGoBack)
        m_navigation->pop();
    else
        m_navigation->pushReplacementNamed(routeHooks().signedOut);
}

void ChangePasswordViewState::finish()
{
    // The finished reset clears the whole stack, so back cannot return into the reset or the
    // screens before it.
    m_navigation->pushNamedAndRemoveAll(routeHooks().signedOut);
}

void ChangePasswordViewState::setEmailNotConfirmed(bool notConfirmed)
{
    if (m_isEmailNotConfirmed == notConfirmed)
        return;
    m_isEmailNotConfirmed = notConfirmed;
    emit isEmailNotConfirmedChanged();
}
