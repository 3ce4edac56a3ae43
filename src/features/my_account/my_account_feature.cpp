/*
 * Registers the account feature: MyAccountService as a lazy singleton in the locator and the
 * "myAccount" route.
 */
#include "features/my_account/my_account_feature.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "features/my_account/controllers/my_account_controller.h"
#include "features/my_account/services/my_account_service.h"
#include "features/my_account/my_account_routes.h"

using namespace Qt::StringLiterals;

namespace {

void registerServices()
{
    // The service is built on first lookup, through its default constructor, which takes its own
    // services from the locator.
    locator().registerLazySingleton<MyAccountService>([] { return new MyAccountService; });
}

void registerRoutes()
{
    // withController makes the route create a MyAccountController for the page; that constructor
    // takes the service from the locator.
    NavigationRouter::registerRoute(
        RouteRegistration{MyAccountRoutes::myAccount,
                          NavigationRouter::featurePage(u"MyAccount/views/MyAccountView.qml"), PageKind::Plain}
            .withController<MyAccountController>());
}

}  // namespace

const Feature myAccountFeature{"myAccount", registerServices, nullptr, registerRoutes};
