/*
 * Backs the account page. It follows the controller, derives both access flags from the
 * controller's label and loads through ScreenLoadState. It also offers a support call, which dials
 * the number on phones and shows it in a dialog elsewhere.
 */
#include "features/my_account/views/my_account_view_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/platform/platform_info.h"
#include "core/platform/url_launcher.h"
#include "core/ui/widgets/toast_service.h"
#include "features/my_account/controllers/my_account_controller.h"

MyAccountViewState::MyAccountViewState(QObject *parent) : MyAccountViewState(locator().get<UrlLauncher>(), parent) {}

MyAccountViewState::MyAccountViewState(UrlLauncher *urlLauncher, QObject *parent)
    : ScreenLoadState(parent), m_urlLauncher(urlLauncher)
{
}

void MyAccountViewState::setController(MyAccountController *controller)
{
    if (followController(this, m_controller, controller))
        emit changed();
}

// False without a controller, and also false while the label is still empty or unknown.
bool MyAccountViewState::hasFullAccess() const
{
    return m_controller && m_controller->accessLabel() == MyAccountController::fullAccessLabel;
}

// Mirrors hasFullAccess for the reduced label, so both flags are false before a recognised state
// arrives.
bool MyAccountViewState::canCallSupport() const
{
    return m_controller && m_controller->accessLabel() == MyAccountController::reducedAccessLabel;
}

void MyAccountViewState::load()
{
    // Runs the controller's getAccountInfo as this screen's load.
    loadNow([this] { return m_controller->getAccountInfo(); });
}

void MyAccountViewState::callSupport()
{
    if (!m_controller)
        return;
    const QString number = m_controller->phoneNumber();
    if (PlatformInfo::isPhone()) {
        callNumber(number);
        return;
    }
    // The dialog's message is the prefix text followed by the number exactly as the controller
    // holds it, spaces included.
    m_route.navigation()->openOverlay(phoneNumberDialogUrl,
                                      {{QStringLiteral("message"),
                                        QStringLiteral("Veuillez appeler ce numéro : ") + number}});
}

void MyAccountViewState::callNumber(QString number)
{
    runAction(this, launchIfPossible(m_urlLauncher, QUrl(QStringLiteral("tel://") + number.remove(u' '))))
        .onSuccess([this](bool launched) {
            // If the launcher did not open the number, the generic failure toast shows, but only
            // while the route is still open.
            if (!launched && m_route.isOpen())
                showToast(Failures::generic);
        })
        .start();
}
