/*
 * Holds the three fields of the shared password-change pages and runs each page's check: it clears
 * stale errors, applies the rule results to the fields and reports whether the page may be sent.
 */
#include "features/authentication/utils/password_change_steps.h"

#include "features/authentication/utils/authentication_rules.h"
#include "features/authentication/utils/form_field.h"

PasswordChangeSteps::PasswordChangeSteps(QObject *owner)
    : m_code(new FormField(owner, AuthenticationRules::verificationCodeLength)), m_password(new FormField(owner)),
      m_confirmPassword(new FormField(owner))
{
}

bool PasswordChangeSteps::checkCodePage(ErrorLine *failure, CodeRule rule)
{
    m_code->trim();
    m_code->clear();
    failure->clear();
    m_code->apply(rule(m_code->text()));
    return !m_code->hasError();
}

bool PasswordChangeSteps::checkNewPasswordPage(ErrorLine *failure)
{
    m_password->clear();
    m_confirmPassword->clear();
    failure->clear();
    m_password->apply(AuthenticationRules::newPasswordError(m_password->text()));
    // The confirmation is tested against the password's text, so a mismatch shows on the
    // confirmation field even when the password has an error of its own.
    m_confirmPassword->apply(AuthenticationRules::confirmPasswordError(m_confirmPassword->text(), m_password->text()));
    return !m_password->hasError() && !m_confirmPassword->hasError();
}
