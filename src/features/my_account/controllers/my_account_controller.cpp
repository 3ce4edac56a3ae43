#include "features/my_account/controllers/my_account_controller.h"

#include "core/controllers/owner_action.h"
#include "core/navigation/navigation_service.h"
#include "core/platform/platform_info.h"
#include "core/platform/url_launcher.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/toast_service.h"
#include "features/my_account/services/my_account_service.h"


MyAccountController::MyAccountController(QObject *parent)
    : MyAccountController(locator().get<MyAccountService>(), locator().get<NavigationService>(),
                          locator().get<UrlLauncher>(), parent)
{
}

MyAccountController::MyAccountController(MyAccountService *service, NavigationService *navigation,
                                         UrlLauncher *urlLauncher, QObject *parent)
    : BaseController(parent), m_service(service), m_navigation(navigation), m_urlLauncher(urlLauncher)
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
    if (account.state == QLatin1String("Evaluation"))
        m_accessLabel = reducedAccessLabel;
    else if (account.state == QLatin1String("Valide"))
        m_accessLabel = fullAccessLabel;
    m_isLoading = false;
    notifyListeners();
}

void MyAccountController::load()
{
    m_isError = false;
    runAction(this, getAccountInfo())
        .onFailure([this](const Failure &failure) {
            m_isError = true;
            m_errorText = failure.message;
            notifyListeners();
        })
        .start();
}

void MyAccountController::callSupport()
{
    if (PlatformInfo::isPhone()) {
        callNumber(m_phoneNumber);
        return;
    }
    m_navigation->openOverlay(phoneNumberDialogUrl,
                              {{QStringLiteral("message"), QStringLiteral("Veuillez appeler ce numéro : ") + m_phoneNumber}});
}

void MyAccountController::callNumber(QString number)
{
    runAction(this, launchIfPossible(m_urlLauncher, QUrl(QStringLiteral("tel://") + number.remove(u' '))))
        .onSuccess([this](bool launched) {
            if (!launched && !isDisposed())
                showToast(Failures::generic);
        })
        .start();
}
