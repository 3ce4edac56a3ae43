#include "features/my_profile/views/my_profile_change_password_view_state.h"

#include "core/constants/app_constants.h"
#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/route_hooks.h"
#include "core/ui/widgets/toast_service.h"
#include "features/authentication/utils/form_field.h"
#include "features/my_profile/controllers/my_profile_controller.h"
#include "features/my_profile/utils/profile_rules.h"

#include <QTimer>

MyProfileChangePasswordViewState::MyProfileChangePasswordViewState(QObject *parent)
    : MyProfileViewState(parent), PasswordChangeSteps(this), m_codeFailure(new ErrorLine(this)),
      m_passwordFailure(new ErrorLine(this))
{
}

void MyProfileChangePasswordViewState::setArguments(const QVariantMap &arguments)
{
    m_arguments = MyProfileChangePasswordViewArguments::fromVariantMap(arguments);
    emit argumentsChanged();
}

QString MyProfileChangePasswordViewState::displayedEmail() const
{
    return appConstants().email().trimmed().toLower();
}

void MyProfileChangePasswordViewState::componentComplete()
{
    if (!m_arguments.code)
        return;
    m_currentPage = 1;
    emit currentPageChanged();
    code()->setText(*m_arguments.code);
    // Once the screen is up, as if the user had pressed "Suivant".
    QTimer::singleShot(0, this, &MyProfileChangePasswordViewState::opPressedAction);
}

void MyProfileChangePasswordViewState::opPressedAction()
{
    if (m_controller->isBusy())
        return;
    switch (m_currentPage) {
    case 0:
        sendCode();
        break;
    case 1:
        changePasswordStepOneAction();
        break;
    case 2:
        changePasswordStepTwoAction();
        break;
    default:
        handleBackButtonPress();
        break;
    }
}

QCoro::Task<void> MyProfileChangePasswordViewState::sendCode()
{
    return runAction(this, m_controller->sendEmail(appConstants().email()))
        .onSuccess([this](bool) { moveToNextPage(); })
        .onFailure([](const Failure &failure) {
            if (!failure.isUnauthorized)
                ToastService::instance()->showToast(failure.message);
        })
        .start();
}

void MyProfileChangePasswordViewState::changePasswordStepOneAction()
{
    if (checkCodePage(m_codeFailure, ProfileRules::verificationCodeError))
        checkCode(code()->text());
}

QCoro::Task<void> MyProfileChangePasswordViewState::checkCode(QString code)
{
    return runAction(this, m_controller->confirmEmail(std::move(code), appConstants().email()))
        .onSuccess([this](bool) { moveToNextPage(); })
        .onFailure([this](const Failure &failure) { m_codeFailure->show(failure.message); })
        .start();
}

void MyProfileChangePasswordViewState::changePasswordStepTwoAction()
{
    if (checkNewPasswordPage(m_passwordFailure))
        changePassword(confirmPassword()->text(), code()->text(), password()->text());
}

QCoro::Task<void> MyProfileChangePasswordViewState::changePassword(QString confirmPassword, QString code,
                                                                   QString password)
{
    return runAction(this, m_controller->changePassword(std::move(confirmPassword), std::move(code),
                                                        appConstants().email(), std::move(password)))
        .onSuccess([this](bool) { moveToNextPage(); })
        .onFailure([this](const Failure &failure) { m_passwordFailure->show(failure.message); })
        .start();
}

void MyProfileChangePasswordViewState::handleBackButtonPress()
{
    if (!beginLeaving())
        return;
    if (m_arguments.canGoBack)
        m_navigation->pop();
    else
        m_navigation->pushReplacementNamed(routeHooks().home);
}

void MyProfileChangePasswordViewState::moveToNextPage()
{
    ++m_currentPage;
    emit currentPageChanged();
}
