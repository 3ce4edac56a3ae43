#pragma once

#include <QCoro/QCoroTask>

class UnauthorizedUserService;

// The profile menu's sign-out.
class ProfilePopupMenuService
{
public:
    explicit ProfilePopupMenuService(UnauthorizedUserService *unauthorizedUser);
    // Takes its services from the locator.
    ProfilePopupMenuService();

    // The sign-out wipe: stored sign-in, module cache file, pictures and push topics. A store
    // or file error stops it at that step and reaches the caller.
    QCoro::Task<void> logout();

private:
    UnauthorizedUserService *m_unauthorizedUser;
};
