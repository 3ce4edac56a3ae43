/*
 * Registers the IP-address-setup feature. The locator gets a lazily built IpAdressSetupService
 * made with the locator's LocalStorageService. The "ipAddressSetup" route gets a plain
 * IpAddressSetupView.qml page with an IpAdressSetupController. The Feature record binds the name
 * to both registrations.
 */
#include "features/ip_address_setup/ip_address_setup_feature.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "core/services/local_storage_service.h"
#include "features/ip_address_setup/controllers/ip_adress_setup_controller.h"
#include "features/ip_address_setup/services/ip_adress_setup_service.h"
#include "features/ip_address_setup/ip_address_setup_routes.h"

using namespace Qt::StringLiterals;

namespace {

void registerServices()
{
    locator().registerLazySingleton<IpAdressSetupService>(
        [] { return new IpAdressSetupService(locator().get<LocalStorageService>()); });
}

void registerRoutes()
{
    NavigationRouter::registerRoute(
        RouteRegistration{IpAddressSetupRoutes::ipAddressSetup,
                          NavigationRouter::featurePage(u"IpAddressSetup/views/IpAddressSetupView.qml"), PageKind::Plain}
            .withController<IpAdressSetupController>());
}

}  // namespace

const Feature ipAddressSetupFeature{"ipAddressSetup", registerServices, nullptr, registerRoutes};
