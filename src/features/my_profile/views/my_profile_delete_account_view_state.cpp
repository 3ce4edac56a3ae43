/*
 * Checks the typed password, then asks the controller to delete the account. On success, the
 * navigation stack is replaced by the signed-out route and a confirmation is shown; a failure is
 * shown under the form. Presses while the controller is busy are ignored.
 */
#include "features/my_profile/views/my_profile_delete_account_view_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/route_hooks.h"
#include "core/ui/widgets/form_fields/form_field.h"
#include "core/ui/widgets/form_fields/form_rules.h"
#include "features/my_profile/controllers/my_profile_controller.h"

MyProfileDeleteAccountViewState::MyProfileDeleteAccountViewState(QObject *parent)
    : MyProfileViewState(parent), m_password(new FormField(this)), m_deleteFailure(new ErrorLine(this))
{
}

void MyProfileDeleteAccountViewState::deleteAccount()
{
    if (m_controller->isBusy())
        return;
    // Earlier errors are cleared first, so only this press's errors show.
    m_password->clear();
    m_deleteFailure->clear();
    // Never trimmed: the password is sent as typed.
    m_password->apply(FormRules::requiredError(m_password->text()));
    if (!m_password->hasError())
        sendDeletion(m_password->text());
}

QCoro::Task<void> MyProfileDeleteAccountViewState::sendDeletion(QString password)
{
    // The service wipes the device after the back-end's answer even when this screen is gone.
    return runAction(this, m_controller->deleteAccount(std::move(password)))
        .onSuccess([this](bool) {
            // Removing every route leaves no page of the deleted account to go back to; the
            // snackbar follows the navigation and stays for 1500.
            m_navigation->pushNamedAndRemoveAll(routeHooks().signedOut);
            showSnackbar(QStringLiteral("Compte supprimé avec succès"), 1500);
        })
        .onFailure([this](const Failure &failure) { m_deleteFailure->show(failure.message); })
        .start();
}
