/*
 * Backs the home page. content picks the first state that applies, in order: the spinner until a
 * controller exists and has stopped loading, then the error panel, update, incomplete profile, and
 * hub. The controller is held through a QPointer, so every action checks it or the route before
 * using it. Loading goes through ScreenLoadState. The reset, the navigation calls and the update
 * launch run as actions tied to this object.
 */
#include "features/home/views/home_view_state.h"

#include "core/constants/app_constants.h"
#include "core/controllers/owner_action.h"
#include "core/extensions/string_extensions.h"
#include "core/models/failure.h"
#include "core/navigation/route_hooks.h"
#include "core/platform/platform_info.h"
#include "core/platform/url_launcher.h"
#include "core/ui/widgets/toast_service.h"
#include "deployment_settings.h"
#include "features/home/controllers/home_controller.h"
#include "features/home/home_routes.h"

#include <QDate>
#include <QLocale>

HomeViewState::HomeViewState(QObject *parent) : HomeViewState(locator().get<UrlLauncher>(), parent) {}

HomeViewState::HomeViewState(UrlLauncher *urlLauncher, QObject *parent)
    : ScreenLoadState(parent), m_urlLauncher(urlLauncher)
{
    // The greeting follows the first name wherever it changes (the profile pages among others).
    connect(&appConstants(), &AppConstants::firstNameChanged, this, &HomeViewState::changed);
}

void HomeViewState::setController(HomeController *controller)
{
    // changed is emitted only when followController reports that the followed controller differs.
    if (followController(this, m_controller, controller))
        emit changed();
}

HomeContent HomeViewState::content() const
{
    // A missing controller also shows the spinner.
    if (!m_controller || m_controller->isLoading())
        return HomeContent::Spinner;
    if (hasLoadingError())
        return HomeContent::Error;
    if (m_controller->isUpdateRequired())
        return HomeContent::Update;
    if (m_controller->isProfileIncomplete())
        return HomeContent::ProfileIncomplete;
    return HomeContent::Hub;
}

QString HomeViewState::greeting() const
{
    return QStringLiteral("Bonjour ") + StringExtensions::capitalizeFirstLetter(appConstants().firstName().trimmed())
           + u'!';
}

QString HomeViewState::todayText() const
{
    // The date is always in French, whatever the system locale, and is computed afresh on each
    // read.
    return QLocale(QLocale::French).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
}

void HomeViewState::load()
{
    // The controller ends loading before its Failure arrives, so content moves from Spinner
    // straight to Error.
    loadNow([this] { return m_controller->getRemoteAppInfo(); });
}

void HomeViewState::reset()
{
    if (!m_controller)
        return;
    // A failing wipe step leaves the panel up, with the generic message: the user can try again.
    runAction(this, m_controller->resetData())
        .onSuccess([this] {
            // The wipe may outlast the route, so navigation happens only while it is still open.
            if (m_route.isOpen())
                m_route.navigation()->pushNamedAndRemoveAll(routeHooks().signedOut);
        })
        .onFailure([](const Failure &) { showToast(Failures::generic); })
        .start();
}

void HomeViewState::openFeature(const QString &routeName)
{
    m_route.navigation()->pushNamed(routeName);
}

void HomeViewState::openMyAccount()
{
    m_route.navigation()->pushNamed(routeHooks().account);
}

void HomeViewState::completeProfile()
{
    runAction(this, m_route.navigation()->pushNamedForResult(HomeRoutes::targets().profileEdit))
        .onSuccess([this](const QVariant &saved) {
            // Only a Bool true clears the flag. A cancelled form or any other value keeps the
            // incomplete-profile screen.
            if (m_controller && saved.typeId() == QMetaType::Bool && saved.toBool())
                m_controller->profileInfoUpdatedAction();
        })
        .start();
}

void HomeViewState::launchUpdate()
{
#ifdef Q_OS_IOS
    // On iOS phones only a toast appears, and nothing is launched.
    if (PlatformInfo::isPhone()) {
        showToast(QStringLiteral("Not implemented yet"));
        return;
    }
#endif
    // Phones (Android) open the application's store page; desktops the product's web page.
    const QUrl page(PlatformInfo::isPhone() ? QStringLiteral("market://details?id=") + PlatformInfo::packageName()
                                            : QString::fromUtf8(deployment::productWebPage));
    runAction(this, launchIfPossible(m_urlLauncher, page))
        .onSuccess([this](bool launched) {
            // A launcher that reports false shows the generic toast, but only while the route is
            // still open.
            if (!launched && m_route.isOpen())
                showToast(Failures::generic);
        })
        .start();
}
