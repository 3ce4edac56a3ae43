#include "features/authentication/views/login_view_state.h"

#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "features/authentication/controllers/authentication_controller.h"
#include "features/authentication/utils/authentication_rules.h"
#include "features/authentication/utils/flag_scope.h"
#include "features/authentication/utils/form_field.h"

#include <QPointer>

LoginViewState::LoginViewState(QObject *parent)
    : AuthenticationViewState(parent), m_email(new FormField(this)), m_password(new FormField(this)),
      m_requestError(new ErrorLine(this))
{
}

void LoginViewState::onPressAction()
{
    if (isSubmitting())
        return;
    m_email->trim();
    m_email->clear();
    m_password->clear();
    m_requestError->clear();
    m_email->apply(AuthenticationRules::emailError(m_email->text()));
    m_password->apply(AuthenticationRules::requiredError(m_password->text()));
    if (m_email->hasError() || m_password->hasError())
        return;
    login(m_email->text(), m_password->text());
}

QCoro::Task<void> LoginViewState::login(QString email, QString password)
{
    const QPointer<LoginViewState> self(this);
    const FlagScope<AuthenticationViewState> submitting(this, &AuthenticationViewState::setSubmitting);
    try {
        co_await m_controller->login(std::move(email), std::move(password));
        if (self)
            m_navigation->pushNamedAndRemoveAll(QStringLiteral("home"));
    } catch (const Failure &failure) {
        if (self)
            m_requestError->show(failure.message);
    }
}

void LoginViewState::openChangePassword()
{
    openChangePasswordFor(m_email->text());
}
