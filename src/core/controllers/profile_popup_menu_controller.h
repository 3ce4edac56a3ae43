#pragma once

#include "core/controllers/base_controller.h"
#include "core/enums/profile_popup_menu_selection.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QString>
#include <QtQml/qqmlregistration.h>

class NavigationService;
class ProfilePopupMenuService;
class SnackbarService;
class QQmlEngine;
class QJSEngine;

// The application-wide controller of the profile menu shown in the home header and in every
// feature header: what each entry does, and the sign-out confirmed in the bottom sheet.
//
// The menu passes itself along with each action, so that an action whose menu has left the
// screen meanwhile (the route was closed) navigates nowhere.
class ProfilePopupMenuController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static inline const QString signOutSheetUrl = QStringLiteral(
        "qrc:/Kavro/Core/ui/widgets/profile_popup_menu/SignOutSheet.qml");
    // How long the menu takes to close before an entry's action runs.
    static constexpr int menuClosingDelayMs = 200;
    static constexpr int signedOutSnackbarMs = 1500;

    ProfilePopupMenuController(ProfilePopupMenuService *service, NavigationService *navigation,
                               SnackbarService *snackbar, QObject *parent = nullptr);
    // The locator's instance.
    static ProfilePopupMenuController *create(QQmlEngine *, QJSEngine *);

    // The menu's avatar, as addressed when the button is built.
    Q_INVOKABLE QString avatarAddress() const;

    // An entry was chosen. "Mon profile" runs `myProfileAction` when it is a function, else
    // opens the profile page; "Mon compte" opens the account page; "Déconnexion" opens the
    // confirmation sheet.
    Q_INVOKABLE void select(ProfilePopupMenuSelectionNs::ProfilePopupMenuSelection selection, QObject *menu,
                            QJSValue myProfileAction = QJSValue());
    // The sheet's "Confirmer": the wipe, then the signed-out screen as the only route with the
    // snack bar "Vous êtes maintenant déconnecté". An error of the wipe leaves everything as it
    // is (the sheet stays open).
    Q_INVOKABLE void signOut(QObject *menu);

    QCoro::Task<void> logout();

private:
    void selectAfterMenuCloses(ProfilePopupMenuSelection selection, QObject *menu, QJSValue myProfileAction);
    static QCoro::Task<void> waitForMenuToClose();

    ProfilePopupMenuService *m_service;
    NavigationService *m_navigation;
    SnackbarService *m_snackbar;
    bool m_signingOut = false;
};
