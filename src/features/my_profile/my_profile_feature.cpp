/*
 * Registers the profile service, the one shared controller built on it, and six profile screens,
 * none with a route controller. The password-change route checks its arguments as
 * MyProfileChangePasswordViewArguments and opens straight on its code page. It is also the screen
 * behind the "profile-reset-password" e-mail link.
 */
#include "features/my_profile/my_profile_feature.h"

#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "core/phone/links/dynamic_links_service.h"
#include "features/my_profile/controllers/my_profile_controller.h"
#include "features/my_profile/models/my_profile_change_password_view_arguments.h"
#include "features/my_profile/services/my_profile_service.h"
#include "features/my_profile/my_profile_routes.h"

using namespace Qt::StringLiterals;

namespace {

void registerServices()
{
    locator().registerLazySingleton<MyProfileService>([] { return new MyProfileService; });
}

void registerSharedControllers()
{
    // The controller takes the service from the locator when it is first built.
    locator().registerLazySingleton<MyProfileController>(
        [] { return new MyProfileController(locator().get<MyProfileService>()); });
}

// One profile screen, without a route controller (the profile's controller is application-wide).
RouteRegistration profileRoute(QString name, const QString &file, PageKind kind, bool immediateWithCode = false)
{
    RouteRegistration route;
    route.name = std::move(name);
    // Every profile page lives under MyProfile/views/.
    route.page = NavigationRouter::featurePage(QString(u"MyProfile/views/"_s + file));
    route.kind = kind;
    // Reached from an e-mail link with a code: the code page shows at once.
    route.immediateWithCode = immediateWithCode;
    return route;
}

void addRoute(QString name, const QString &file, PageKind kind)
{
    NavigationRouter::registerRoute(profileRoute(std::move(name), file, kind));
}

void registerRoutes()
{
    // Only the main page is Plain; the pages reached from it are IosStyle.
    addRoute(MyProfileRoutes::main, u"MyProfileMainView.qml"_s, PageKind::Plain);
    addRoute(MyProfileRoutes::about, u"MyProfileAboutView.qml"_s, PageKind::IosStyle);
    addRoute(MyProfileRoutes::settings, u"MyProfileSettingsView.qml"_s, PageKind::IosStyle);
    addRoute(MyProfileRoutes::modifyInfos, u"MyProfileModifyInfoView.qml"_s, PageKind::IosStyle);
    NavigationRouter::registerRoute(
        profileRoute(MyProfileRoutes::changePassword, u"MyProfileChangePasswordView.qml"_s, PageKind::IosStyle, true)
            .checking<MyProfileChangePasswordViewArguments>());
    addRoute(MyProfileRoutes::deleteAccount, u"MyProfileDeleteAccountView.qml"_s, PageKind::IosStyle);

    // The password change mailed from the profile, for the signed-in owner of the address only.
    using Link = DynamicLinksService::Link;
    using LinkRoute = DynamicLinksService::LinkRoute;
    DynamicLinksService::registerLinkScreen(
        u"profile-reset-password"_s,
        {[](const Link &link) {
             // canGoBack false makes leaving replace the screen by home, and the link's code opens
             // the code page at once.
             return LinkRoute{MyProfileRoutes::changePassword,
                              MyProfileChangePasswordViewArguments{false, link.code}.toVariantMap()};
         },
         true});
}

}  // namespace

// The fields go in order: feature name, services, shared controllers, routes.
const Feature myProfileFeature{"myProfile", registerServices, registerSharedControllers, registerRoutes};
