/*
 * Loads the account through the service and copies its description, phone number and an access
 * label derived from its state. isLoading is raised around the call, and listeners are notified
 * each time it changes.
 */
#include "features/my_account/controllers/my_account_controller.h"

#include "core/controllers/owner_action.h"
#include "core/service_locator/locator.h"
#include "features/my_account/services/my_account_service.h"

MyAccountController::MyAccountController(QObject *parent)
    : MyAccountController(locator().get<MyAccountService>(), parent)
{
}

MyAccountController::MyAccountController(MyAccountService *service, QObject *parent)
    : BaseController(parent), m_service(service)
{
}

QCoro::Task<void> MyAccountController::getAccountInfo()
{
    m_isLoading = true;
    notifyListeners();
    AccountInfoModel account;
    try {
        account = co_await alive(this, m_service->getAccountInfo());
    } catch (const Failure &) {
        m_isLoading = false;
        notifyListeners();
        throw;
    }
    m_description = account.description;
    m_phoneNumber = account.phoneNumber;
    // Any other state keeps the previous label, which is empty on a first load.
    if (account.state == QLatin1String("Evaluation"))
        m_accessLabel = reducedAccessLabel;
    else if (account.state == QLatin1String("Valide"))
        m_accessLabel = fullAccessLabel;
    m_isLoading = false;
    notifyListeners();
}
