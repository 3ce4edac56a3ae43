#pragma once

#include <QCoro/QCoroTask>

class NavigationService;
class LocalStorageService;
class CacheService;

// Handles a 401 answer to a signed-in call: the "Déconnecté" dialog, the sign-out wipe and the
// way back to the intro screen. logOutUser() is the application's one sign-out wipe.
class UnauthorizedUserService
{
public:
    UnauthorizedUserService(NavigationService *navigation, LocalStorageService *storage,
                            CacheService *cache);
    virtual ~UnauthorizedUserService() = default;

    // Returns once the wipe has completed; the dialog stays on screen.
    virtual QCoro::Task<void> showUnauthorizedUserDialog(bool removePreviousNavigation = false);
    virtual QCoro::Task<void> logOutUser();
    void redirectToIntroScreen();

private:
    NavigationService *m_navigation;
    LocalStorageService *m_storage;
    CacheService *m_cache;
};
