#include "core/controllers/profile_popup_menu_controller.h"

#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/service_locator/locator.h"
#include "core/services/profile_popup_menu_service.h"

#include <QJSEngine>
#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <chrono>

ProfilePopupMenuController::ProfilePopupMenuController(ProfilePopupMenuService *service,
                                                       NavigationService *navigation, SnackbarService *snackbar,
                                                       QObject *parent)
    : BaseController(parent), m_service(service), m_navigation(navigation), m_snackbar(snackbar)
{
}

ProfilePopupMenuController *ProfilePopupMenuController::create(QQmlEngine *, QJSEngine *)
{
    auto *controller = locator().get<ProfilePopupMenuController>();
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

QString ProfilePopupMenuController::avatarAddress() const
{
    return AppConstants::baseURL + QStringLiteral("/profile/profilepicture?logo=true");
}

void ProfilePopupMenuController::select(ProfilePopupMenuSelection selection, QObject *menu,
                                        QJSValue myProfileAction)
{
    if (selection == ProfilePopupMenuSelection::Disconnect) {
        m_navigation->openOverlay(signOutSheetUrl, {{QStringLiteral("menu"), QVariant::fromValue(menu)}});
        return;
    }
    selectAfterMenuCloses(selection, menu, std::move(myProfileAction));
}

QCoro::Task<void> ProfilePopupMenuController::selectAfterMenuCloses(ProfilePopupMenuSelection selection,
                                                                    QObject *menu, QJSValue myProfileAction)
{
    const QPointer<QObject> menuOnScreen(menu);
    QTimer delay;
    delay.setSingleShot(true);
    delay.start(std::chrono::milliseconds(menuClosingDelayMs));
    co_await delay;
    // The screen of a menu that has gone is gone too, its action with it.
    if (!menuOnScreen)
        co_return;
    if (selection == ProfilePopupMenuSelection::MyProfile && myProfileAction.isCallable()) {
        myProfileAction.call();
        co_return;
    }
    m_navigation->pushNamed(selection == ProfilePopupMenuSelection::MyProfile ? QStringLiteral("myProfileMain")
                                                                               : QStringLiteral("myAccount"));
}

void ProfilePopupMenuController::signOut(QObject *menu)
{
    // "Confirmer" acts once: a second tap while the sign-out runs does nothing.
    if (m_signingOut)
        return;
    signOutFrom(menu);
}

QCoro::Task<void> ProfilePopupMenuController::signOutFrom(QObject *menu)
{
    const QPointer<QObject> menuOnScreen(menu);
    m_signingOut = true;
    try {
        co_await logout();
    } catch (...) {
        m_signingOut = false;
        co_return;
    }
    m_signingOut = false;
    if (!menuOnScreen)
        co_return;
    m_navigation->pushNamedAndRemoveAll(QStringLiteral("introScreen"));
    m_snackbar->showSnackbar(QStringLiteral("Vous êtes maintenant déconnecté"), signedOutSnackbarMs);
}

QCoro::Task<void> ProfilePopupMenuController::logout()
{
    co_await m_service->logout();
}
