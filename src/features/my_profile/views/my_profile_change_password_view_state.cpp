/*
 * Fills the shared PasswordChangeFlow with the profile's own steps. Each step sends or checks a
 * code through MyProfileController, against the signed-in address held in appConstants. The route
 * arguments decide two things. A code passed in opens the flow on that code at component
 * completion. canGoBack chooses between popping the screen and replacing it with the home route.
 */
#include "features/my_profile/views/my_profile_change_password_view_state.h"

#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/route_hooks.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/toast_service.h"
#include "features/my_profile/controllers/my_profile_controller.h"
#include "features/my_profile/utils/profile_rules.h"

// The controller is looked up twice, once for the base flow and once for this class's own calls;
// verificationCodeError is the check handed to the flow.
MyProfileChangePasswordViewState::MyProfileChangePasswordViewState(QObject *parent)
    : PasswordChangeFlow(locator().get<MyProfileController>(), ProfileRules::verificationCodeError, parent),
      m_controller(locator().get<MyProfileController>()), m_navigation(locator().get<NavigationService>())
{
}

void MyProfileChangePasswordViewState::setArguments(const QVariantMap &arguments)
{
    m_arguments = MyProfileChangePasswordViewArguments::fromVariantMap(arguments);
    emit argumentsChanged();
}

void MyProfileChangePasswordViewState::componentComplete()
{
    // Relies on setArguments having run first; without a code nothing happens here.
    if (m_arguments.code)
        openOnCode(*m_arguments.code);
}

void MyProfileChangePasswordViewState::sendCode()
{
    // Failures flagged isUnauthorized get no toast here.
    runPageCall(m_controller->sendEmail(appConstants().email()), [](const Failure &failure) {
        if (!failure.isUnauthorized)
            ToastService::instance()->showToast(failure.message);
    });
}

QCoro::Task<bool> MyProfileChangePasswordViewState::checkCode(QString code)
{
    return m_controller->confirmEmail(std::move(code), appConstants().email());
}

QCoro::Task<bool> MyProfileChangePasswordViewState::sendNewPassword(QString confirmPassword, QString code,
                                                                    QString password)
{
    return m_controller->changePassword(std::move(confirmPassword), std::move(code), appConstants().email(),
                                        std::move(password));
}

QString MyProfileChangePasswordViewState::codeEmail() const
{
    return appConstants().email();
}

void MyProfileChangePasswordViewState::leave()
{
    // The profile page pushes this route with canGoBack true; without it, the home route replaces
    // this screen.
    if (m_arguments.canGoBack)
        m_navigation->pop();
    else
        m_navigation->pushReplacementNamed(routeHooks().home);
}

void MyProfileChangePasswordViewState::finish()
{
    // "Terminer" takes the same way as the back button.
    handleBackButtonPress();
}
