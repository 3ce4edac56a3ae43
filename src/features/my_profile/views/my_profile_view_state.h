#pragma once

#include "core/controllers/leave_once.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class MyProfileController;
class NavigationService;
class SnackbarService;
struct Failure;

// Base of the profile screens' states. A state lives as long as its screen: a request that
// ends after the screen was closed changes nothing on it (its actions run through runAction or
// `alive`), while the shared controller's data are still updated.
class MyProfileViewState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

protected:
    // Takes the shared controller, the navigator and the snack bar from the locator.
    explicit MyProfileViewState(QObject *parent = nullptr);

    // The screens' snack bar: one second, or as long as asked.
    void showSnackbar(const QString &message, int durationMs = 1000);
    // The same for a failure, unless the sign-in-expiry dialog already speaks for it.
    void showFailureSnackbar(const Failure &failure);
    // True the first time only: a screen is left once, however often back is pressed.
    bool beginLeaving() { return m_leaving.begin(); }

    MyProfileController *const m_controller;
    NavigationService *const m_navigation;
    SnackbarService *const m_snackbar;

private:
    LeaveOnce m_leaving;
};
