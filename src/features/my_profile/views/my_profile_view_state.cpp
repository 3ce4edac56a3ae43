/*
 * Gives the profile screens their shared services and snack bar helpers: the constructor fetches
 * the controller, navigator and snack bar from the locator once, and both helpers go through that
 * one snack bar.
 */
#include "features/my_profile/views/my_profile_view_state.h"

#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/service_locator/locator.h"
#include "features/my_profile/controllers/my_profile_controller.h"

MyProfileViewState::MyProfileViewState(QObject *parent)
    : QObject(parent), m_controller(locator().get<MyProfileController>()),
      m_navigation(locator().get<NavigationService>()), m_snackbar(locator().get<SnackbarService>())
{
}

void MyProfileViewState::showSnackbar(const QString &message, int durationMs)
{
    m_snackbar->showSnackbar(message, durationMs);
}

void MyProfileViewState::showFailureSnackbar(const Failure &failure)
{
    // An unauthorized failure shows nothing here, and any other shows its message for the default
    // duration.
    if (!failure.isUnauthorized)
        showSnackbar(failure.message);
}
