/*
 * Runs a password change as numbered pages, with the action button dispatching on the current
 * page: page 0 calls sendCode, page 1 checks the code, page 2 submits the new password, and any
 * later page finishes. Each page's call goes through runPageCall, which marks the flow as
 * submitting while the call runs. On success it moves to the next page; on failure it shows the
 * failure's message on that page's error line. `busy` merges this submitting flag with the
 * controller's own busy state and is announced only when it changes.
 */
#include "core/ui/widgets/password_change/password_change_flow.h"

#include "core/controllers/base_controller.h"
#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/ui/widgets/form_fields/form_field.h"
#include "core/ui/widgets/form_fields/form_rules.h"

#include <QTimer>

PasswordChangeFlow::PasswordChangeFlow(BaseController *controller, CodeRule codeRule, QObject *parent)
    : QObject(parent), m_controller(controller), m_codeRule(codeRule),
      m_code(new FormField(this, FormRules::verificationCodeLength)), m_password(new FormField(this)),
      m_confirmPassword(new FormField(this)), m_codeFailure(new ErrorLine(this)), m_passwordFailure(new ErrorLine(this))
{
    // Without a controller, busy follows only the flow's own submits.
    if (m_controller)
        connect(m_controller, &BaseController::changed, this, &PasswordChangeFlow::updateBusy);
    updateBusy();
}

QString PasswordChangeFlow::displayedEmail() const
{
    return codeEmail().trimmed().toLower();
}

bool PasswordChangeFlow::isBusy() const
{
    return m_submitting || (m_controller && m_controller->isBusy());
}

void PasswordChangeFlow::opPressedAction()
{
    // Presses are ignored while a call or the controller is busy, so a second press cannot start a
    // second call.
    if (isBusy())
        return;
    switch (m_currentPage) {
    case 0:
        sendCode();
        break;
    case 1:
        submitCode();
        break;
    case 2:
        submitNewPassword();
        break;
    default:
        finish();
        break;
    }
}

void PasswordChangeFlow::handleBackButtonPress()
{
    if (m_leaving.begin())
        leave();
}

void PasswordChangeFlow::openOnCode(const QString &code)
{
    m_currentPage = 1;
    emit currentPageChanged();
    m_code->setText(code);
    // Deferred to a later turn of the event loop, so the page and the code reach the view before
    // the code is checked and sent.
    QTimer::singleShot(0, this, &PasswordChangeFlow::opPressedAction);
}

void PasswordChangeFlow::runPageCall(QCoro::Task<bool> call, std::function<void(const Failure &)> failed)
{
    runAction(this, std::move(call))
        .busy(&PasswordChangeFlow::setSubmitting)
        .onSuccess([this](bool) { moveToNextPage(); })
        .onFailure(std::move(failed))
        .start();
}

void PasswordChangeFlow::submitCode()
{
    // The code is trimmed before the check, so blanks around a pasted code do not fail it.
    m_code->trim();
    // The field's old error is cleared first because apply only shows a failure and never clears
    // one.
    m_code->clear();
    m_codeFailure->clear();
    m_code->apply(m_codeRule(m_code->text()));
    if (m_code->hasError())
        return;
    // A failure from the call goes on the page's own line, not under the field.
    runPageCall(checkCode(m_code->text()), [this](const Failure &failure) { m_codeFailure->show(failure.message); });
}

void PasswordChangeFlow::submitNewPassword()
{
    // Passwords are not trimmed, so blanks count toward the length rule.
    m_password->clear();
    m_confirmPassword->clear();
    m_passwordFailure->clear();
    m_password->apply(FormRules::newPasswordError(m_password->text()));
    // Both rules run before the return, so each field shows its own error at once.
    m_confirmPassword->apply(FormRules::confirmPasswordError(m_confirmPassword->text(), m_password->text()));
    if (m_password->hasError() || m_confirmPassword->hasError())
        return;
    runPageCall(sendNewPassword(m_confirmPassword->text(), m_code->text(), m_password->text()),
                [this](const Failure &failure) { m_passwordFailure->show(failure.message); });
}

void PasswordChangeFlow::moveToNextPage()
{
    ++m_currentPage;
    emit currentPageChanged();
}

void PasswordChangeFlow::setSubmitting(bool submitting)
{
    // Passed to the action's busy step in runPageCall; the flag feeds isBusy together with the
    // controller's state.
    m_submitting = submitting;
    updateBusy();
}

void PasswordChangeFlow::updateBusy()
{
    const bool busy = isBusy();
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}
