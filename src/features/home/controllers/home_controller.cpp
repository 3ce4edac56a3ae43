/*
 * Runs the home route's start and keeps the flags its screen reads. getRemoteAppInfo raises the
 * loading flag, awaits runHomeStart under alive(), and turns any error that is not a Failure into
 * one after loading ends. runHomeStart fetches the application information, publishes the data
 * version, offer id and account state to appConstants, tags crash reports with the user id, and
 * stores the names. It then switches push topics by account state, sets the update and profile
 * flags, and finally sets up the device token. versionParts and minimumVersionOf feed the update
 * check.
 */
#include "features/home/controllers/home_controller.h"

#include "core/constants/app_constants.h"
#include "core/controllers/owner_action.h"
#include "core/network/api_client.h"
#include "core/phone/crash_reports/crash_reporter.h"
#include "core/phone/push/fcm_service.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "core/services/local_storage_service.h"
#include "features/home/services/home_service.h"

#include <QStringList>

#include <optional>

namespace {

// These account states are also the push topic names that joinTopicOfState subscribes to and
// unsubscribes from.
const QString evaluationState = QStringLiteral("Evaluation");
const QString fullAccessState = QStringLiteral("Valide");

// The three whole numbers of a version, or nullopt when it is not made of three parts.
// Throws the unexpected Failure for three parts that are not all whole numbers.
std::optional<std::array<qulonglong, 3>> versionParts(const QString &version)
{
    const QStringList parts = version.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    std::array<qulonglong, 3> numbers{};
    for (int i = 0; i < 3; ++i) {
        const QString part = parts[i].trimmed();
        // Empty or non-digit parts such as "3a" fail here, and an all-digit part too large for
        // qulonglong fails in toULongLong, which clears ok. So "1.x.3" throws.
        bool ok = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
        if (ok)
            numbers[i] = part.toULongLong(&ok);
        if (!ok)
            throw Failure::unreadableAnswer(true);
    }
    // std::array compares element by element, so {1,10,0} is greater than {1,9,3}, which a text
    // comparison would get wrong.
    return numbers;
}

// The minimum version of the running platform; the desktop build follows Windows.
QString minimumVersionOf(const RemoteAppInfoModel &info)
{
    // The desktop test comes first, so a desktop build on any system uses the Windows minimum.
    if (PlatformInfo::isDesktop())
        return info.minWindowsVersion;
#ifdef Q_OS_IOS
    return info.minIOSVersion;
#else
    return info.minAndroidVersion;
#endif
}

}  // namespace

HomeController::HomeController(QObject *parent)
    : HomeController(locator().get<HomeService>(), locator().get<LocalStorageService>(), locator().get<FCMService>(),
                     locator().get<CrashReporter>(), parent)
{
}

HomeController::HomeController(HomeService *service, LocalStorageService *storage, FCMService *fcm,
                               CrashReporter *crashReporter, QObject *parent)
    : BaseController(parent), m_service(service), m_storage(storage), m_fcm(fcm), m_crashReporter(crashReporter)
{
}

void HomeController::setLoading(bool loading)
{
    // The view shows the spinner for as long as this flag is set, whatever the other flags say.
    m_isLoading = loading;
    notifyListeners();
}

QCoro::Task<void> HomeController::getRemoteAppInfo()
{
    setLoading(true);
    try {
        co_await alive(this, runHomeStart());
    } catch (const OwnerGone &) {
        // OwnerGone passes through without setLoading, since the controller may already be gone.
        throw;
    } catch (...) {
        // Loading ends before the rethrow, so the view leaves the spinner for the error panel.
        setLoading(false);
        // Anything but a Failure (a messaging error on a phone) still ends on the error panel.
        network::rethrowAsFailure(std::current_exception(), true);
    }
    setLoading(false);
}

QCoro::Task<void> HomeController::runHomeStart()
{
    // The installed version is read before the first suspension.
    const QString installedVersion = appConstants().appVersion();
    const RemoteAppInfoModel info = co_await alive(this, m_service->getRemoteAppInfo());

    // The 64-bit numbers are published as decimal text.
    appConstants().setRemoteDataVersion(QString::number(info.dataVersion));
    appConstants().setRemoteOffreId(QString::number(info.offreId));
    appConstants().setRemoteAccountState(info.myAccountInfo.state);
    m_crashReporter->setUserIdentifier(info.userInfo.id);

    co_await alive(this, updateUserInfoLocally(info.userInfo));

    const QString state = info.myAccountInfo.state;
    // Only the evaluation state turns the banner on. Any other state leaves it off, as it starts
    // with each new controller.
    if (state == evaluationState) {
        m_isBannerShown = true;
        m_bannerDescription = info.myAccountInfo.bannerDescription;
    }
    co_await alive(this, joinTopicOfState(state));

    // A minimum of "2.1.0" against "2.0.0" installed sets the flag. A minimum of "2.1" sets
    // nothing. An unreadable part throws the Failure out through getRemoteAppInfo.
    if (isUpdateNeeded(installedVersion, minimumVersionOf(info))) {
        m_isUpdateRequired = true;
        notifyListeners();
    }
    if (!info.myAccountInfo.profileInfosValidate) {
        m_isProfileIncomplete = true;
        notifyListeners();
    }
    // The device token is set up only after every earlier step succeeded.
    m_fcm->setupDeviceToken();
}

// The services are copied before the first suspension: the route may close (and delete the
// controller) while a step is awaited; they live for the whole run.
QCoro::Task<void> HomeController::joinTopicOfState(QString state)
{
    FCMService *fcm = m_fcm;
    // Any other state leaves the topics as they are.
    if (state == evaluationState) {
        co_await fcm->unsubscribeFromTopic(fullAccessState);
        co_await fcm->subscribeToTopic(evaluationState);
    } else if (state == fullAccessState) {
        co_await fcm->unsubscribeFromTopic(evaluationState);
        co_await fcm->subscribeToTopic(fullAccessState);
    }
}

QCoro::Task<void> HomeController::updateUserInfoLocally(UserInfo userInfo)
{
    // appConstants is updated at once, before the two storage writes are awaited.
    appConstants().setFirstName(userInfo.firstName);
    appConstants().setLastName(userInfo.lastName);
    LocalStorageService *storage = m_storage;
    co_await storage->addData(QStringLiteral("firstName"), userInfo.firstName);
    co_await storage->addData(QStringLiteral("lastName"), userInfo.lastName);
}

bool HomeController::isUpdateNeeded(const QString &installedVersion, const QString &minimumVersion)
{
    const auto installed = versionParts(installedVersion);
    const auto minimum = versionParts(minimumVersion);
    // A version that does not split into three parts short-circuits to false.
    return installed && minimum && *installed < *minimum;
}

QCoro::Task<void> HomeController::resetData()
{
    co_await m_service->resetData();
}

void HomeController::hideBanner()
{
    // The description is kept. Only the flag hides the banner.
    m_isBannerShown = false;
    notifyListeners();
}

void HomeController::profileInfoUpdatedAction()
{
    m_isProfileIncomplete = false;
    notifyListeners();
}
