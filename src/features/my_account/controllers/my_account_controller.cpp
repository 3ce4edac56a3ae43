#include "features/my_account/controllers/my_account_controller.h"

#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "features/my_account/services/my_account_service.h"

#include <QPointer>

MyAccountController::MyAccountController(QObject *parent)
    : MyAccountController(locator().get<MyAccountService>(), locator().get<NavigationService>(), parent)
{
}

MyAccountController::MyAccountController(MyAccountService *service, NavigationService *navigation,
                                         QObject *parent)
    : BaseController(parent), m_service(service), m_navigation(navigation)
{
}

QCoro::Task<void> MyAccountController::getAccountInfo()
{
    m_isLoading = true;
    notifyListeners();
    QPointer<MyAccountController> self(this);
    AccountInfoModel account;
    try {
        account = co_await m_service->getAccountInfo();
    } catch (const Failure &) {
        if (self) {
            m_isLoading = false;
            notifyListeners();
        }
        throw;
    }
    if (!self)
        co_return;
    m_description = account.description;
    m_phoneNumber = account.phoneNumber;
    if (account.state == QLatin1String("Evaluation"))
        m_accessLabel = reducedAccessLabel;
    else if (account.state == QLatin1String("Valide"))
        m_accessLabel = fullAccessLabel;
    m_isLoading = false;
    notifyListeners();
}

void MyAccountController::load()
{
    loadForScreen();
}

QCoro::Task<void> MyAccountController::loadForScreen()
{
    QPointer<MyAccountController> self(this);
    m_isError = false;
    try {
        co_await getAccountInfo();
    } catch (const Failure &failure) {
        if (!self)
            co_return;
        m_isError = true;
        m_errorText = failure.message;
        notifyListeners();
    }
}
