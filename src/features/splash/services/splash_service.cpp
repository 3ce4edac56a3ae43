/*
 * Reads and writes the splash's keys in LocalStorageService and turns stored strings into the
 * answers the start decision needs. In most reads, whether a key is present is the signal.
 * isUserLogged also copies the sign-in into AppConstants when all four of its keys are present.
 */
#include "features/splash/services/splash_service.h"

#include "core/constants/app_constants.h"
#include "core/services/local_storage_service.h"

namespace {
const QString gestureKey = QStringLiteral("isGestureAlreadySeen");
const QString migrationKey = QStringLiteral("migrationDataVersion");
// The same "email" key serves getRegistrationEmail and the sign-in check in isUserLogged.
const QString emailKey = QStringLiteral("email");
const QString emailVerifiedKey = QStringLiteral("isEmailVerified");
}  // namespace

SplashService::SplashService(LocalStorageService *storage) : m_storage(storage) {}

QCoro::Task<bool> SplashService::isGestureAlreadySeen()
{
    const std::optional<QString> stored = co_await m_storage->readData(gestureKey);
    co_return stored.has_value();
}

QCoro::Task<void> SplashService::clearAllData()
{
    co_await m_storage->clearAllData();
}

QCoro::Task<void> SplashService::setMigrationDataVersion(QString version)
{
    // Written under the same key that getMigrationDataVersion reads back.
    co_await m_storage->addData(migrationKey, version);
}

QCoro::Task<std::optional<QString>> SplashService::getMigrationDataVersion()
{
    co_return co_await m_storage->readData(migrationKey);
}

QCoro::Task<std::optional<QString>> SplashService::getRegistrationEmail()
{
    co_return co_await m_storage->readData(emailKey);
}

QCoro::Task<std::optional<bool>> SplashService::isEmailVerified()
{
    const std::optional<QString> stored = co_await m_storage->readData(emailVerifiedKey);
    // An absent key is kept apart from "0" so that the caller can choose its own default.
    if (!stored)
        co_return std::nullopt;
    co_return *stored != QLatin1String("0");
}

QCoro::Task<bool> SplashService::isUserLogged()
{
    // The four reads run one after another, and all are read before any is checked.
    const auto token = co_await m_storage->readData(QStringLiteral("token"));
    const auto firstName = co_await m_storage->readData(QStringLiteral("firstName"));
    const auto lastName = co_await m_storage->readData(QStringLiteral("lastName"));
    const auto email = co_await m_storage->readData(emailKey);
    // All four are checked together so that AppConstants gets either every value or none.
    if (!token || !firstName || !lastName || !email)
        co_return false;
    appConstants().setToken(*token);
    appConstants().setFirstName(*firstName);
    appConstants().setLastName(*lastName);
    appConstants().setEmail(*email);
    co_return true;
}
