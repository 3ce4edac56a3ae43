#include "features/splash/controllers/splash_controller.h"

#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "features/splash/services/splash_service.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStandardPaths>

namespace {

QString markerFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

bool isCurrentMigration(const std::optional<QString> &stored)
{
    bool isNumber = false;
    const int version = stored ? stored->toInt(&isNumber) : 0;
    return isNumber && version == QByteArray(SplashController::migrationDataVersion).toInt();
}

}  // namespace

SplashController::SplashController(QObject *parent)
    : SplashController(locator().get<SplashService>(), locator().get<NavigationService>(),
                       InstallationMarker(markerFolder()), parent)
{
}

SplashController::SplashController(SplashService *service, NavigationService *navigation,
                                   InstallationMarker marker, QObject *parent)
    : BaseController(parent), m_service(service), m_navigation(navigation),
      m_marker(std::move(marker))
{
}

void SplashController::start()
{
    checkStartupLogic();
}

QCoro::Task<void> SplashController::checkStartupLogic()
{
    // The route may leave while a step runs; `self` tells whether this controller still exists.
    const QPointer<SplashController> self(this);
    std::optional<StartRoute> route;
    try {
        route = co_await decideStartRoute();
    } catch (const Failure &) {
        // An unreadable store leaves nothing to decide on: start signed out.
        route = StartRoute{QStringLiteral("introScreen"), {}};
    }
    if (!route || !self || isDisposed())
        co_return;
    m_navigation->pushReplacementNamed(route->name, route->arguments);
}

QCoro::Task<void> SplashController::checkWindowsInstallation()
{
    // Awaited results are named: GCC 12 miscompiles co_await inside a condition.
    const bool installed = co_await m_marker.exists();
    if (installed)
        co_return;
    const bool written = co_await m_marker.write();
    if (written)
        co_await m_service->clearAllData();
    else
        qWarning("The installation marker could not be written; the secure store is kept");
}

QCoro::Task<std::optional<SplashController::StartRoute>> SplashController::decideStartRoute()
{
    const QPointer<SplashController> self(this);
    const auto mounted = [&self] { return self && !self->isDisposed(); };

    if (PlatformInfo::isDesktop()) {
        co_await checkWindowsInstallation();
        if (!mounted())
            co_return std::nullopt;
    }
    AppConstants::appVersion = QCoreApplication::applicationVersion();

    const std::optional<QString> migration = co_await m_service->getMigrationDataVersion();
    if (!mounted())
        co_return std::nullopt;
    if (!isCurrentMigration(migration)) {
        co_await m_service->clearAllData();
        if (!mounted())
            co_return std::nullopt;
        co_await m_service->setMigrationDataVersion(QString::fromLatin1(migrationDataVersion));
        if (!mounted())
            co_return std::nullopt;
    }

    const bool gestureSeen = co_await m_service->isGestureAlreadySeen();
    AppConstants::isHandGestureSeen = gestureSeen;
    if (!mounted())
        co_return std::nullopt;

    const bool logged = co_await m_service->isUserLogged();
    if (logged)
        co_return StartRoute{QStringLiteral("home"), {}};
    if (!mounted())
        co_return std::nullopt;

    const std::optional<bool> emailVerified = co_await m_service->isEmailVerified();
    if (!mounted())
        co_return std::nullopt;
    if (emailVerified.value_or(true))
        co_return StartRoute{QStringLiteral("introScreen"), {}};

    const std::optional<QString> email = co_await m_service->getRegistrationEmail();
    if (!email)  // "0" without an address: nothing to verify
        co_return StartRoute{QStringLiteral("introScreen"), {}};
    co_return StartRoute{QStringLiteral("emailVerification"),
                         {{QStringLiteral("email"), *email},
                          {QStringLiteral("canGoBack"), false}}};
}
