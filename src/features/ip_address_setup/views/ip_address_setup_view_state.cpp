/*
 * Holds the server address screen's state. Pressing the button trims and checks the address, then
 * hands it to the controller's saveAndUse. On success the screen is replaced by the signed-out
 * route; a failure only shows a toast. Setting a new controller or a different error text emits
 * changed().
 */
#include "features/ip_address_setup/views/ip_address_setup_view_state.h"

#include "core/constants/app_constants.h"
#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/route_hooks.h"
#include "core/ui/widgets/toast_service.h"
#include "features/ip_address_setup/controllers/ip_adress_setup_controller.h"

// The base URL is read once here into a const member, so later base URL changes do not alter the
// field's first text.
IpAddressSetupViewState::IpAddressSetupViewState(QObject *parent)
    : QObject(parent), m_initialAddress(appConstants().baseURL())
{
}

void IpAddressSetupViewState::setController(IpAdressSetupController *controller)
{
    if (followController(this, m_controller, controller))
        emit changed();
}

void IpAddressSetupViewState::onPressAction(const QString &address)
{
    // The press does not wait for the task that submit returns.
    submit(address);
}

QCoro::Task<void> IpAddressSetupViewState::submit(QString address)
{
    const QString trimmed = address.trimmed();
    // Clearing first means a new press hides an earlier "* Champ obligatoire" before the address
    // is checked again.
    setErrorText({});
    if (trimmed.isEmpty()) {
        setErrorText(QStringLiteral("* Champ obligatoire"));
        co_return;
    }
    // Without a controller a non-empty address does nothing, and no error is shown.
    if (!m_controller)
        co_return;
    // Named before it is awaited (g++ 12 and lambdas inside a co_await expression).
    QCoro::Task<void> action = runAction(this, m_controller->saveAndUse(trimmed))
                                   .onSuccess([this] {
                                       // The route may have closed while the save ran; the
                                       // navigation is then skipped.
                                       if (m_route.isOpen())
                                           m_route.navigation()->pushReplacementNamed(routeHooks().signedOut);
                                   })
                                   .onFailure(
                                       [](const Failure &failure) { showToast(failure.message, ToastGravity::Bottom); })
                                   .start();
    co_await std::move(action);
}

// Emits changed() only when the text actually differs, so the clear on every press is silent when
// there was no error.
void IpAddressSetupViewState::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    emit changed();
}
