/*
 * Backs the profile popup menu as an app-wide controller that QML receives with C++ ownership.
 * Disconnect opens the sign-out sheet at once. Any other choice first waits a fixed delay for the
 * menu to close, then calls the screen's own profile action or pushes the profile or account
 * route. signOut() runs the service's logout with the menu as owner. On success it leads to the
 * signed-out route and shows a snackbar, and m_signingOut blocks a second sign-out while one runs.
 */
#include "core/controllers/profile_popup_menu_controller.h"

#include "core/controllers/owner_action.h"
#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/route_hooks.h"
#include "core/navigation/snackbar_service.h"
#include "core/service_locator/locator.h"
#include "core/services/profile_popup_menu_service.h"
#include "core/utils/clock_timer.h"

#include <QJSEngine>

#include <chrono>

ProfilePopupMenuController::ProfilePopupMenuController(ProfilePopupMenuService *service, NavigationService *navigation,
                                                       SnackbarService *snackbar, QObject *parent)
    : BaseController(parent), m_service(service), m_navigation(navigation), m_snackbar(snackbar)
{
}

ProfilePopupMenuController *ProfilePopupMenuController::create(QQmlEngine *, QJSEngine *)
{
    auto *controller = locator().get<ProfilePopupMenuController>();
    // Kept in C++ ownership so the QML engine never deletes the locator's controller.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

QString ProfilePopupMenuController::avatarAddress() const
{
    // Built from the current base URL on each call: a base URL B gives
    // "B/profile/profilepicture?logo=true".
    return appConstants().baseURL() + QStringLiteral("/profile/profilepicture?logo=true");
}

void ProfilePopupMenuController::select(ProfilePopupMenuSelection selection, QObject *menu, QJSValue myProfileAction)
{
    if (selection == ProfilePopupMenuSelection::Disconnect) {
        // Disconnect skips the closing delay: the sheet opens straight away and gets the menu
        // under "menu".
        m_navigation->openOverlay(signOutSheetUrl, {{QStringLiteral("menu"), QVariant::fromValue(menu)}});
        return;
    }
    selectAfterMenuCloses(selection, menu, std::move(myProfileAction));
}

void ProfilePopupMenuController::selectAfterMenuCloses(ProfilePopupMenuSelection selection, QObject *menu,
                                                       QJSValue myProfileAction)
{
    // The menu owns the action: the screen of a menu that has gone is gone too, its action with it.
    runAction(menu, waitForMenuToClose())
        .onSuccess([this, selection, myProfileAction]() mutable {
            // A callable action from the screen replaces the profile route; an undefined or
            // non-function value falls back to pushing the route.
            if (selection == ProfilePopupMenuSelection::MyProfile && myProfileAction.isCallable()) {
                myProfileAction.call();
                return;
            }
            // Every choice other than MyProfile reaching this point leads to the account route,
            // since Disconnect returned earlier.
            m_navigation->pushNamed(selection == ProfilePopupMenuSelection::MyProfile ? routeHooks().profile
                                                                                      : routeHooks().account);
        })
        .start();
}

QCoro::Task<void> ProfilePopupMenuController::waitForMenuToClose()
{
    co_await ClockTimer::sleepFor(std::chrono::milliseconds(menuClosingDelayMs));
}

void ProfilePopupMenuController::signOut(QObject *menu)
{
    // "Confirmer" acts once: a second tap while the sign-out runs does nothing.
    if (m_signingOut)
        return;
    // A wipe that stopped at a failing step leaves the user where they are.
    runAction(menu, logout())
        .onSuccess([this] {
            m_navigation->pushNamedAndRemoveAll(routeHooks().signedOut);
            m_snackbar->showSnackbar(QStringLiteral("Vous êtes maintenant déconnecté"), signedOutSnackbarMs);
        })
        .start();
}

QCoro::Task<void> ProfilePopupMenuController::logout()
{
    // Set before the first await, so a tap that comes while the logout runs returns early in
    // signOut().
    m_signingOut = true;
    try {
        co_await m_service->logout();
    } catch (...) {
        // Cleared on failure too, so the user can try again. The rethrow makes the action skip
        // onSuccess, and with no onFailure set the user stays where they are.
        m_signingOut = false;
        throw;
    }
    m_signingOut = false;
}
