#include "features/my_account/controllers/my_account_controller.h"

#include "core/navigation/navigation_service.h"
#include "core/platform/platform_info.h"
#include "core/platform/url_launcher.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/toast_service.h"
#include "features/my_account/services/my_account_service.h"

#include <QPointer>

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

void MyAccountController::callSupport()
{
    if (PlatformInfo::isPhone()) {
        callNumber(m_phoneNumber);
        return;
    }
    m_navigation->openOverlay(phoneNumberDialogUrl,
                              {{QStringLiteral("message"), QStringLiteral("Veuillez appeler ce numéro : ") + m_phoneNumber}});
}

QCoro::Task<void> MyAccountController::callNumber(QString number)
{
    const QPointer<MyAccountController> self(this);
    UrlLauncher *launcher = m_urlLauncher;
    const QUrl address(QStringLiteral("tel://") + number.remove(u' '));
    if (co_await launcher->canLaunch(address))
        co_await launcher->launch(address);
    else if (self && !self->isDisposed())
        showToast(Failures::generic);
}
