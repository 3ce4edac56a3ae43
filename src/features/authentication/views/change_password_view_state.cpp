#include "features/authentication/views/change_password_view_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/route_hooks.h"
#include "features/authentication/controllers/authentication_controller.h"
#include "features/authentication/services/authentication_service.h"
#include "features/authentication/utils/authentication_rules.h"
#include "features/authentication/utils/form_field.h"

#include <QTimer>

ChangePasswordViewState::ChangePasswordViewState(QObject *parent)
    : AuthenticationViewState(parent), PasswordChangeSteps(this), m_email(new FormField(this)),
      m_sendEmailError(new ErrorLine(this)),
      m_confirmEmailError(new ErrorLine(this)), m_resetPasswordError(new ErrorLine(this))
{
    connect(m_email, &FormField::textChanged, this, &ChangePasswordViewState::displayedEmailChanged);
}

void ChangePasswordViewState::setArguments(const QVariantMap &arguments)
{
    m_arguments = ChangePasswordViewArguments::fromVariantMap(arguments);
    emit argumentsChanged();
}

QString ChangePasswordViewState::displayedEmail() const
{
    return m_email->text().trimmed().toLower();
}

void ChangePasswordViewState::componentComplete()
{
    if (!m_arguments.email.isEmpty())
        m_email->setText(m_arguments.email);
    if (m_arguments.code) {
        m_currentPage = 1;
        emit currentPageChanged();
        code()->setText(*m_arguments.code);
        // Once the screen is up, as if the user had pressed "Suivant".
        QTimer::singleShot(0, this, &ChangePasswordViewState::opPressedAction);
    }
}

void ChangePasswordViewState::opPressedAction()
{
    if (isSubmitting())
        return;
    switch (m_currentPage) {
    case 0:
        changePasswordStepZeroAction();
        break;
    case 1:
        changePasswordStepOneAction();
        break;
    case 2:
        changePasswordStepTwoAction();
        break;
    default:
        m_navigation->pushNamedAndRemoveAll(routeHooks().signedOut);
        break;
    }
}

void ChangePasswordViewState::changePasswordStepZeroAction()
{
    m_email->trim();
    m_email->clear();
    m_sendEmailError->clear();
    setEmailNotConfirmed(false);
    m_email->apply(AuthenticationRules::emailError(m_email->text()));
    if (m_email->hasError())
        return;
    runAction(this, m_controller->sendEmail(m_email->text(), false))
        .busy(&AuthenticationViewState::setSubmitting)
        .onSuccess([this](bool) { moveToNextPage(); })
        .onFailure([this](const Failure &failure) {
            if (failure.isRefusedWith(AuthenticationService::emailNotConfirmedKey))
                setEmailNotConfirmed(true);
            else
                m_sendEmailError->show(failure.message);
        })
        .start();
}

void ChangePasswordViewState::changePasswordStepOneAction()
{
    if (!checkCodePage(m_confirmEmailError, AuthenticationRules::verificationCodeError))
        return;
    runAction(this, m_controller->confirmEmail(code()->text(), m_email->text(), false))
        .busy(&AuthenticationViewState::setSubmitting)
        .onSuccess([this](bool) { moveToNextPage(); })
        .onFailure([this](const Failure &failure) { m_confirmEmailError->show(failure.message); })
        .start();
}

void ChangePasswordViewState::changePasswordStepTwoAction()
{
    if (!checkNewPasswordPage(m_resetPasswordError))
        return;
    runAction(this, m_controller->resetPassword(confirmPassword()->text(), code()->text(), m_email->text(),
                                                password()->text()))
        .busy(&AuthenticationViewState::setSubmitting)
        .onSuccess([this](bool) { moveToNextPage(); })
        .onFailure([this](const Failure &failure) { m_resetPasswordError->show(failure.message); })
        .start();
}

void ChangePasswordViewState::openEmailVerification()
{
    openEmailVerificationFor(m_email->text());
}

void ChangePasswordViewState::handleBackButtonPress()
{
    if (!beginLeaving())
        return;
    if (m_arguments.canGoBack)
        m_navigation->pop();
    else
        m_navigation->pushReplacementNamed(routeHooks().signedOut);
}

void ChangePasswordViewState::moveToNextPage()
{
    ++m_currentPage;
    emit currentPageChanged();
}

void ChangePasswordViewState::setEmailNotConfirmed(bool notConfirmed)
{
    if (m_isEmailNotConfirmed == notConfirmed)
        return;
    m_isEmailNotConfirmed = notConfirmed;
    emit isEmailNotConfirmedChanged();
}
