/*
 * Shared base of the sign-in screens' states: the busy flag that forms test before a second
 * submit, plus the two navigations several screens reach, the password reset and the address
 * verification.
 */
#include "features/authentication/views/authentication_view_state.h"

#include "core/extensions/string_extensions.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "features/authentication/authentication_routes.h"
#include "features/authentication/controllers/authentication_controller.h"
#include "features/authentication/models/change_password_view_arguments.h"
#include "features/authentication/models/email_verification_view_arguments.h"

AuthenticationViewState::AuthenticationViewState(QObject *parent)
    : QObject(parent), m_controller(locator().get<AuthenticationController>()),
      m_navigation(locator().get<NavigationService>())
{
}

void AuthenticationViewState::setSubmitting(bool submitting)
{
    // Emits only on a real change, so setting the same value twice notifies no binding.
    if (m_isSubmitting == submitting)
        return;
    m_isSubmitting = submitting;
    emit isSubmittingChanged();
}

void AuthenticationViewState::openChangePasswordFor(const QString &typedEmail)
{
    // An invalid address is dropped rather than prefilled: a typed "abc" opens the reset with an
    // empty address field.
    const QString email = StringExtensions::isValidEmail(typedEmail) ? typedEmail : QString();
    m_navigation->pushNamed(AuthenticationRoutes::changePassword,
                            ChangePasswordViewArguments{email, true, std::nullopt}.toVariantMap());
}

// Static, with the controller and navigator as parameters, so a state that is not an
// AuthenticationViewState, such as the reset's, can call it with its own.
void AuthenticationViewState::openEmailVerificationFor(AuthenticationController *controller,
                                                       NavigationService *navigation, const QString &email)
{
    controller->sendEmail(email, true, false);
    navigation->pushNamed(AuthenticationRoutes::emailVerification,
                          EmailVerificationViewArguments{email, true, std::nullopt, std::nullopt}.toVariantMap());
}
