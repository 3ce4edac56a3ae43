#include "features/splash/controllers/splash_controller.h"

#include "core/constants/app_constants.h"
#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/route_hooks.h"
#include "core/platform/platform_info.h"
#include "core/phone/links/dynamic_links_service.h"
#include "core/service_locator/locator.h"
#include "core/utils/app_paths.h"
#include "core/utils/atomic_file.h"
#include "features/splash/services/splash_service.h"
#include "features/splash/splash_routes.h"

#include <QCoreApplication>

namespace {

bool isCurrentMigration(const std::optional<QString> &stored)
{
    bool isNumber = false;
    const int version = stored ? stored->toInt(&isNumber) : 0;
    return isNumber && version == QByteArray(SplashController::migrationDataVersion).toInt();
}

}  // namespace

SplashController::SplashController(QObject *parent)
    : SplashController(locator().get<SplashService>(), locator().get<NavigationService>(),
                       AppPaths::privateTempFile(installationMarkerName), locator().get<DynamicLinksService>(), parent)
{
}

SplashController::SplashController(SplashService *service, NavigationService *navigation, QString markerPath,
                                   DynamicLinksService *dynamicLinks, QObject *parent)
    : BaseController(parent), m_service(service), m_navigation(navigation), m_markerPath(std::move(markerPath)),
      m_dynamicLinks(dynamicLinks)
{
}

QCoro::Task<void> SplashController::startRoad()
{
    // Ends quietly when the splash is removed (or deleted) while a step is awaited.
    return runAction(this, startRoadSteps()).start();
}

QCoro::Task<void> SplashController::startRoadSteps()
{
    try {
        co_await alive(this, handleDynamicLinks());
    } catch (const std::exception &error) {
        // A launch link that cannot be read must not keep the user on the spinner: the
        // decision below does not depend on it.
        qWarning("The launch link could not be read: %s", error.what());
    }
    co_await checkStartupLogic();
}

QCoro::Task<void> SplashController::handleDynamicLinks()
{
    // The service outlives this route's controller, which may be gone after the first step.
    DynamicLinksService *links = m_dynamicLinks;
    co_await links->handleDynamicLinksInTerminatedState();
    co_await links->handleDynamicLinksInBackgroundOrForegroundState();
}

QCoro::Task<void> SplashController::checkStartupLogic()
{
    // The route may leave while a step runs: each step is awaited through alive(), which ends
    // the decision (OwnerGone) once this controller is removed or deleted.
    StartRoute route;
    try {
        route = co_await alive(this, decideStartRoute());
    } catch (const Failure &) {
        // An unreadable store leaves nothing to decide on: start signed out.
        route = StartRoute{routeHooks().signedOut, {}};
    }
    m_navigation->pushReplacementNamed(route.name, route.arguments);
}

QCoro::Task<void> SplashController::checkWindowsInstallation()
{
    // The route may leave while a file is read or written: nothing of this controller is
    // touched after the first await. Awaited results are named: GCC 12 miscompiles co_await
    // inside a condition.
    const QString markerPath = m_markerPath;
    SplashService *service = m_service;
    const bool missing = co_await isFileNotExists(markerPath);
    if (!missing)
        co_return;
    // The wipe comes first: when it fails, no marker is written and the next start tries again,
    // so a previous installation's sign-in never outlives a failed wipe.
    co_await service->clearAllData();
    try {
        co_await AtomicFile::write(markerPath, QByteArrayLiteral("true"));
    } catch (const FileError &) {
        qWarning("The installation marker could not be written; the next start wipes the store again");
    }
}

QCoro::Task<bool> SplashController::isFileNotExists(QString path)
{
    const bool exists = co_await AtomicFile::exists(std::move(path));
    co_return !exists;
}

QCoro::Task<SplashController::StartRoute> SplashController::decideStartRoute()
{
    if (PlatformInfo::isDesktop())
        co_await alive(this, checkWindowsInstallation());
    appConstants().setAppVersion(QCoreApplication::applicationVersion());

    const std::optional<QString> migration = co_await alive(this, m_service->getMigrationDataVersion());
    if (!isCurrentMigration(migration)) {
        co_await alive(this, m_service->clearAllData());
        co_await alive(this, m_service->setMigrationDataVersion(QString::fromLatin1(migrationDataVersion)));
    }

    const bool gestureSeen = co_await alive(this, m_service->isGestureAlreadySeen());
    appConstants().setIsHandGestureSeen(gestureSeen);

    const bool logged = co_await alive(this, m_service->isUserLogged());
    if (logged)
        co_return StartRoute{routeHooks().home, {}};

    const std::optional<bool> emailVerified = co_await alive(this, m_service->isEmailVerified());
    if (emailVerified.value_or(true))
        co_return StartRoute{routeHooks().signedOut, {}};

    const std::optional<QString> email = co_await alive(this, m_service->getRegistrationEmail());
    if (!email)  // "0" without an address: nothing to verify
        co_return StartRoute{routeHooks().signedOut, {}};
    co_return StartRoute{SplashRoutes::targets().emailVerification,
                         {{QStringLiteral("email"), *email}, {QStringLiteral("canGoBack"), false}}};
}
