#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class LocalStorageService;

// The splash decision's reads and writes of the secure store.
class SplashService
{
public:
    explicit SplashService(LocalStorageService *storage);
    virtual ~SplashService() = default;

    // True when `isGestureAlreadySeen` holds any value, even an empty one.
    QCoro::Task<bool> isGestureAlreadySeen();
    QCoro::Task<void> clearAllData();
    QCoro::Task<void> setMigrationDataVersion(QString version);
    QCoro::Task<std::optional<QString>> getMigrationDataVersion();
    QCoro::Task<std::optional<QString>> getRegistrationEmail();
    // nullopt when `isEmailVerified` is absent, false for exactly "0", true otherwise.
    QCoro::Task<std::optional<bool>> isEmailVerified();
    // True when `token`, `firstName`, `lastName` and `email` are all stored (empty counts);
    // they are then copied into AppConstants, which is left untouched otherwise.
    QCoro::Task<bool> isUserLogged();

private:
    LocalStorageService *m_storage;
};
