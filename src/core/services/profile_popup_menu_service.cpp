/*
 * Gives the profile menu its sign-out, which only awaits UnauthorizedUserService::logOutUser, so
 * the wipe and its errors are that service's.
 */
#include "core/services/profile_popup_menu_service.h"

#include "core/service_locator/locator.h"
#include "core/services/unauthorized_user_service.h"

ProfilePopupMenuService::ProfilePopupMenuService(UnauthorizedUserService *unauthorizedUser)
    : m_unauthorizedUser(unauthorizedUser)
{
}

ProfilePopupMenuService::ProfilePopupMenuService() : ProfilePopupMenuService(locator().get<UnauthorizedUserService>())
{
}

QCoro::Task<void> ProfilePopupMenuService::logout()
{
    co_await m_unauthorizedUser->logOutUser();
}
