/*
 * Checks the login form locally, then signs in through the shared controller while the busy flag
 * blocks a second press. On success the stack is cleared for home; on failure the message shows in
 * the request line.
 */
#include "features/authentication/views/login_view_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/route_hooks.h"
#include "core/ui/widgets/form_fields/form_field.h"
#include "core/ui/widgets/form_fields/form_rules.h"
#include "features/authentication/controllers/authentication_controller.h"

LoginViewState::LoginViewState(QObject *parent)
    : AuthenticationViewState(parent), m_email(new FormField(this)), m_password(new FormField(this)),
      m_requestError(new ErrorLine(this))
{
}

void LoginViewState::onPressAction()
{
    // A press during a running sign-in is ignored.
    if (isSubmitting())
        return;
    // Only the address is trimmed; spaces in a password are kept as typed.
    m_email->trim();
    m_email->clear();
    m_password->clear();
    m_requestError->clear();
    m_email->apply(FormRules::emailError(m_email->text()));
    m_password->apply(FormRules::requiredError(m_password->text()));
    // Both rules run before this test, so both fields show their errors at once.
    if (m_email->hasError() || m_password->hasError())
        return;
    runAction(this, m_controller->login(m_email->text(), m_password->text()))
        .busy(&AuthenticationViewState::setSubmitting)
        .onSuccess([this](bool) { m_navigation->pushNamedAndRemoveAll(routeHooks().home); })
        .onFailure([this](const Failure &failure) { m_requestError->show(failure.message); })
        .start();
}

void LoginViewState::openChangePassword()
{
    openChangePasswordFor(m_email->text());
}
