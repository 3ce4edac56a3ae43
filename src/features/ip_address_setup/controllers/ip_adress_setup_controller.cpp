#include "features/ip_address_setup/controllers/ip_adress_setup_controller.h"

#include "core/constants/app_constants.h"
#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/route_hooks.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/toast_service.h"
#include "features/ip_address_setup/services/ip_adress_setup_service.h"


IpAdressSetupController::IpAdressSetupController(QObject *parent)
    : IpAdressSetupController(locator().get<IpAdressSetupService>(),
                              locator().get<NavigationService>(), parent)
{
}

IpAdressSetupController::IpAdressSetupController(IpAdressSetupService *service,
                                                 NavigationService *navigation, QObject *parent)
    : BaseController(parent), m_service(service), m_navigation(navigation),
      m_initialAddress(appConstants().baseURL())
{
}

QCoro::Task<void> IpAdressSetupController::saveLocalBuildURL(QString address)
{
    co_await m_service->saveLocalBuildURL(address);
}

void IpAdressSetupController::onPressAction(const QString &address)
{
    submit(address);
}

QCoro::Task<void> IpAdressSetupController::submit(QString address)
{
    const QString trimmed = address.trimmed();
    setErrorText({});
    if (trimmed.isEmpty()) {
        setErrorText(QStringLiteral("* Champ obligatoire"));
        co_return;
    }
    // A failure changes nothing; the screen stays so that the user can try again.
    // Named before it is awaited (g++ 12 and lambdas inside a co_await expression).
    QCoro::Task<void> action =
        runAction(this, saveAndUse(m_service, trimmed))
            .onSuccess([this] { m_navigation->pushReplacementNamed(routeHooks().signedOut); })
            .onFailure([](const Failure &failure) { showToast(failure.message, ToastGravity::Bottom); })
            .start();
    co_await std::move(action);
}

// Takes no `this`: a saved address is used from now on even when the screen closed meanwhile.
QCoro::Task<void> IpAdressSetupController::saveAndUse(IpAdressSetupService *service, QString address)
{
    co_await service->saveLocalBuildURL(address);
    appConstants().setBaseURL(address);
}

void IpAdressSetupController::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    notifyListeners();
}
