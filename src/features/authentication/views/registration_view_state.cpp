/*
 * Validates the registration form, then creates the account and requests a confirmation code in
 * one action guarded by the busy flag. On success it opens the verification with the typed
 * password. Refusals for an already registered address set one of two flags instead of showing a
 * message.
 */
#include "features/authentication/views/registration_view_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/ui/widgets/form_fields/form_field.h"
#include "core/ui/widgets/form_fields/form_rules.h"
#include "features/authentication/authentication_routes.h"
#include "features/authentication/controllers/authentication_controller.h"
#include "features/authentication/models/email_verification_view_arguments.h"
#include "features/authentication/services/authentication_service.h"

RegistrationViewState::RegistrationViewState(QObject *parent)
    : AuthenticationViewState(parent), m_lastName(new FormField(this)), m_firstName(new FormField(this)),
      m_email(new FormField(this)), m_password(new FormField(this)), m_requestError(new ErrorLine(this))
{
}

void RegistrationViewState::onPressAction()
{
    if (isSubmitting())
        return;
    // Names and address are trimmed before the rules see them; the password is not.
    m_firstName->trim();
    m_lastName->trim();
    m_email->trim();
    // The casts give the braced list one element type, so a single loop clears the four fields and
    // the request line.
    for (ErrorLine *line : {static_cast<ErrorLine *>(m_firstName), static_cast<ErrorLine *>(m_lastName),
                            static_cast<ErrorLine *>(m_email), static_cast<ErrorLine *>(m_password), m_requestError})
        line->clear();
    // Hides the registered-address links left by an earlier refusal.
    setEmailState(false, false);

    m_firstName->apply(FormRules::requiredError(m_firstName->text()));
    m_lastName->apply(FormRules::requiredError(m_lastName->text()));
    m_email->apply(FormRules::emailError(m_email->text()));
    m_password->apply(FormRules::newPasswordError(m_password->text()));
    // All four rules run before this test, so every invalid field shows its error on the same
    // press.
    if (m_firstName->hasError() || m_lastName->hasError() || m_email->hasError() || m_password->hasError())
        return;
    runAction(this, registerUser(m_firstName->text(), m_lastName->text(), m_email->text(), m_password->text()))
        .busy(&AuthenticationViewState::setSubmitting)
        .onFailure([this](const Failure &failure) {
            // The two refusal keys pick which link shows, taken or not confirmed; other failures
            // show their message.
            if (failure.isRefusedWith(AuthenticationService::emailExistConfirmedKey))
                setEmailState(true, false);
            else if (failure.isRefusedWith(AuthenticationService::emailExistNotConfirmedKey))
                setEmailState(false, true);
            else
                m_requestError->show(failure.message);
        })
        .start();
}

QCoro::Task<void> RegistrationViewState::registerUser(QString firstName, QString lastName, QString email,
                                                      QString password)
{
    // Email and password are copied, not moved, because the code request and the verification's
    // arguments need them again; a request that throws ends the task before the steps after it.
    co_await alive(this, m_controller->registerUser(std::move(firstName), std::move(lastName), email, password));
    co_await alive(this, m_controller->sendEmail(email, true));
    // The password goes along so that the verification can sign in right after the address is
    // confirmed.
    m_navigation->pushNamed(AuthenticationRoutes::emailVerification,
                            EmailVerificationViewArguments{email, true, password, std::nullopt}.toVariantMap());
}

void RegistrationViewState::openLogin()
{
    // Replaces rather than pushes, so back from login does not return here.
    m_navigation->pushReplacementNamed(AuthenticationRoutes::login);
}

void RegistrationViewState::openChangePassword()
{
    openChangePasswordFor(m_email->text());
}

void RegistrationViewState::openEmailVerification()
{
    openEmailVerificationFor(m_controller, m_navigation, m_email->text());
}

void RegistrationViewState::setEmailState(bool isEmailTaken, bool isEmailNotConfirmed)
{
    if (m_isEmailTaken == isEmailTaken && m_isEmailNotConfirmed == isEmailNotConfirmed)
        return;
    m_isEmailTaken = isEmailTaken;
    m_isEmailNotConfirmed = isEmailNotConfirmed;
    emit emailStateChanged();
}
