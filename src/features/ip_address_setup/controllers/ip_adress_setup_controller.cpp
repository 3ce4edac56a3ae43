#include "features/ip_address_setup/controllers/ip_adress_setup_controller.h"

#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/toast_service.h"
#include "features/ip_address_setup/services/ip_adress_setup_service.h"

#include <QPointer>

IpAdressSetupController::IpAdressSetupController(QObject *parent)
    : IpAdressSetupController(locator().get<IpAdressSetupService>(),
                              locator().get<NavigationService>(), parent)
{
}

IpAdressSetupController::IpAdressSetupController(IpAdressSetupService *service,
                                                 NavigationService *navigation, QObject *parent)
    : BaseController(parent), m_service(service), m_navigation(navigation),
      m_initialAddress(AppConstants::baseURL)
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
    const QPointer<IpAdressSetupController> self(this);
    try {
        co_await saveLocalBuildURL(trimmed);
    } catch (const Failure &failure) {
        // Nothing changes; the screen stays so that the user can try again.
        if (self && !self->isDisposed())
            showToast(failure.message, ToastGravity::Bottom);
        co_return;
    }
    AppConstants::baseURL = trimmed;
    if (self && !self->isDisposed())
        m_navigation->pushReplacementNamed(QStringLiteral("introScreen"));
}

void IpAdressSetupController::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    notifyListeners();
}
