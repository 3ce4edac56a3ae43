#include "core/services/unauthorized_user_service.h"

#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/route_hooks.h"
#include "core/network/network_image_cache.h"
#include "core/phone/push/fcm_service.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "core/services/cache_service.h"
#include "core/services/local_storage_service.h"

#include <QJSEngine>

namespace {
const QString dialogUrl = QStringLiteral("qrc:/Kavro/Core/ui/widgets/UnauthorizedUserDialog.qml");
}

const QStringList UnauthorizedUserService::signInKeys = {
    QStringLiteral("token"),        QStringLiteral("firstName"),         QStringLiteral("lastName"),
    QStringLiteral("email"),        QStringLiteral("isEmailVerified"),   QStringLiteral("localDataVersion"),
    QStringLiteral("localOffreId"), QStringLiteral("localAccountState"),
};

UnauthorizedUserService::UnauthorizedUserService(NavigationService *navigation, LocalStorageService *storage,
                                                 CacheService *cache, NetworkImageCache *images, QObject *parent)
    : SignInExpiry(parent), m_navigation(navigation), m_storage(storage), m_cache(cache), m_images(images)
{
    connect(this, &SignInExpiry::expired, this, [this] { endWith(showUnauthorizedUserDialog()); });
}

UnauthorizedUserService *UnauthorizedUserService::create(QQmlEngine *, QJSEngine *)
{
    auto *service = locator().get<UnauthorizedUserService>();
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

QCoro::Task<void> UnauthorizedUserService::showUnauthorizedUserDialog()
{
    appConstants().setIsTokenDead(true);
    // A form whose request can no longer succeed does not stay under the dialog. A sheet closed
    // while its request ran is no longer among them: nothing else is closed in its place.
    m_navigation->closeSendingOverlays();
    m_navigation->openOverlay(dialogUrl, {}, false);
    co_await logOutUser();
}

QCoro::Task<void> UnauthorizedUserService::logOutUser()
{
    // Read before the first wait: a sign-in while the wipe runs brings a token that stays good.
    const QString departingToken = appConstants().token();
    emit wiping();
    for (const QString &key : signInKeys)
        co_await m_storage->removeData(key);
    const bool cached = co_await m_cache->isFileExists();
    if (cached)
        co_await m_cache->deleteData();
    // The pictures on screen reload as soon as the cache changes: the departing token must not
    // fetch them again.
    m_images->refuseToken(departingToken);
    m_images->clearMemoryCache();
    co_await m_images->evict(appConstants().baseURL() + QStringLiteral("/profile/profilepicture?logo=false"));
    co_await m_images->evict(appConstants().baseURL() + QStringLiteral("/profile/profilepicture?logo=true"));
    // Question images and note photos of this user stay on no disk for the next user.
    co_await m_images->clearDiskCache();
    if (PlatformInfo::isPhone())
        leavePushTopics();
}

void UnauthorizedUserService::redirectToIntroScreen()
{
    appConstants().setIsTokenDead(false);
    m_navigation->pushNamedAndRemoveAll(routeHooks().signedOut);
}

void UnauthorizedUserService::leavePushTopics()
{
    FCMService *fcm = locator().get<FCMService>();
    fcm->unsubscribeFromTopic(QStringLiteral("Valide"));
    fcm->unsubscribeFromTopic(QStringLiteral("Evaluation"));
}
