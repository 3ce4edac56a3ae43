/*
 * Wires the sign-in feature into the application through a Feature record that holds three
 * registration steps. The first registers the service and the second the controller, both as
 * locator factories built on other locator entries. The third maps the sign-in route names to
 * their QML pages, two of them tied to typed argument records. It also registers the handlers that
 * turn a code-carrying e-mail link into one of those routes with its argument map.
 */
#include "features/authentication/authentication_feature.h"

#include "core/constants/app_constants.h"
#include "core/navigation/navigation_router.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/phone/analytics/analytics_service.h"
#include "core/services/cache_service.h"
#include "core/phone/links/dynamic_links_service.h"
#include "core/services/encryption_service.h"
#include "core/services/local_storage_service.h"
#include "features/authentication/controllers/authentication_controller.h"
#include "features/authentication/models/change_password_view_arguments.h"
#include "features/authentication/models/email_verification_view_arguments.h"
#include "features/authentication/services/authentication_service.h"
#include "features/authentication/authentication_routes.h"

using namespace Qt::StringLiterals;

namespace {

void registerServices()
{
    // The factory resolves its five dependencies only when it is called, so those services must be
    // registered by the time the service is first requested, not when this step runs.
    locator().registerLazySingleton<AuthenticationService>([] {
        return new AuthenticationService(locator().get<LocalStorageService>(), locator().get<CacheService>(),
                                         locator().get<AnalyticsService>(), locator().get<EncryptionService>(),
                                         locator().get<NavigationService>());
    });
}

void registerSharedControllers()
{
    // Built on the locator's AuthenticationService entry, so that entry has to be registered
    // before the controller is first requested.
    locator().registerLazySingleton<AuthenticationController>(
        [] { return new AuthenticationController(locator().get<AuthenticationService>()); });
}

// The code-carrying e-mail links of the sign-in screens.
void registerLinkScreens()
{
    using Link = DynamicLinksService::Link;
    using LinkRoute = DynamicLinksService::LinkRoute;
    // The link's address and code are carried into the verification screen with canGoBack false,
    // so back there replaces it rather than popping.
    DynamicLinksService::registerLinkScreen(
        AuthenticationRoutes::registration, {[](const Link &link) {
            // The password kept from a registration in this run signs in only the address that
            // was registered; a link for another address opens the verification without one.
            std::optional<QString> password;
            if (!appConstants().registrationPassword().isEmpty()
                && link.email.compare(appConstants().registrationEmail(), Qt::CaseInsensitive) == 0)
                password = appConstants().registrationPassword();
            return LinkRoute{AuthenticationRoutes::emailVerification,
                             EmailVerificationViewArguments{link.email, false, password, link.code}.toVariantMap()};
        }});
    // This link key is a literal, not one of AuthenticationRoutes; it opens changePassword, which
    // then starts on its code page.
    DynamicLinksService::registerLinkScreen(
        u"reset-password"_s, {[](const Link &link) {
            return LinkRoute{AuthenticationRoutes::changePassword,
                             ChangePasswordViewArguments{link.email, false, link.code}.toVariantMap()};
        }});
}

void registerRoutes()
{
    NavigationRouter::registerRoute({AuthenticationRoutes::login,
                                     NavigationRouter::featurePage(u"Authentication/views/LoginView.qml"),
                                     PageKind::Fade});
    NavigationRouter::registerRoute({AuthenticationRoutes::registration,
                                     NavigationRouter::featurePage(u"Authentication/views/RegistrationView.qml"),
                                     PageKind::Fade});
    // checking<>() ties the route to the argument record, whose read() accepts a map only when
    // each field is present with its type.
    NavigationRouter::registerRoute(
        RouteRegistration{AuthenticationRoutes::emailVerification,
                          NavigationRouter::featurePage(u"Authentication/views/EmailVerificationView.qml"),
                          PageKind::Plain, true}
            .checking<EmailVerificationViewArguments>());
    NavigationRouter::registerRoute(
        RouteRegistration{AuthenticationRoutes::changePassword,
                          NavigationRouter::featurePage(u"Authentication/views/ChangePasswordView.qml"),
                          PageKind::Plain, true}
            .checking<ChangePasswordViewArguments>());
    // Link screens are registered from the route step, so each target route exists before any link
    // can point at it.
    registerLinkScreens();
}

}  // namespace

const Feature authenticationFeature{"authentication", registerServices, registerSharedControllers, registerRoutes};
