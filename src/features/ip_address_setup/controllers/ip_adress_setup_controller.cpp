/*
 * Stores the typed server address through IpAdressSetupService. saveLocalBuildURL only stores it.
 * saveAndUse stores it and then makes it the base URL in appConstants. The public saveAndUse
 * forwards to a static overload that gets only the service pointer.
 */
#include "features/ip_address_setup/controllers/ip_adress_setup_controller.h"

#include "core/constants/app_constants.h"
#include "core/service_locator/locator.h"
#include "features/ip_address_setup/services/ip_adress_setup_service.h"

IpAdressSetupController::IpAdressSetupController(QObject *parent)
    : IpAdressSetupController(locator().get<IpAdressSetupService>(), parent)
{
}

IpAdressSetupController::IpAdressSetupController(IpAdressSetupService *service, QObject *parent)
    : BaseController(parent), m_service(service)
{
}

QCoro::Task<void> IpAdressSetupController::saveLocalBuildURL(QString address)
{
    co_await m_service->saveLocalBuildURL(address);
}

QCoro::Task<void> IpAdressSetupController::saveAndUse(QString address)
{
    // This is not a coroutine itself, so m_service is read now and the returned task holds no
    // reference to the controller.
    return saveAndUse(m_service, std::move(address));
}

// Takes no `this`: the controller may go with its route while the address is stored.
QCoro::Task<void> IpAdressSetupController::saveAndUse(IpAdressSetupService *service, QString address)
{
    co_await service->saveLocalBuildURL(address);
    // This runs only after the store succeeded. A throwing store skips it.
    appConstants().setBaseURL(address);
}
