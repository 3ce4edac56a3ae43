/*
 * Tests the sign-in wipe run by UnauthorizedUserService. The fixture fills an in-memory store with
 * the sign-in keys plus keys that must survive, and sets a token and a base URL. It also registers
 * an FCMService in the locator, built from fixture members, for the service to fetch during the
 * wipe. Tests call logOutUser or showUnauthorizedUserDialog, then check the removed keys, the
 * cache file, cached image files, overlays, routes and messaging calls. TearDown resets the
 * locator, the platform kind and the constants.
 */
#include "core/services/unauthorized_user_service.h"

#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/network/network_image_cache.h"
#include "core/platform/platform_info.h"
#include "core/services/cache_service.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/phone/push/fcm_service.h"
#include "support/fake_messaging_client.h"
#include "support/memory_local_storage.h"
#include "support/route_hooks_for_tests.h"
#include "support/scoped_private_temp_dir.h"
#include "support/test_support.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using testsupport::runTask;

namespace {

// Keys outside signInKeys. After a wipe they must be the only keys left in the store.
const QStringList keptKeys = {QStringLiteral("isGestureAlreadySeen"), QStringLiteral("migrationDataVersion"),
                              QStringLiteral("resumableSessionID")};

class UnauthorizedUserServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appConstants().resetToDefaults();
        appConstants().setBaseURL(QStringLiteral("https://localhost:1/v1"));
        appConstants().setToken(QStringLiteral("jeton"));
        testsupport::useApplicationRouteHooks();
        fillStore();
        // The wipe takes the messaging service from the locator, as the application registers it.
        locator().registerLazySingleton<FCMService>([this] {
            // The lambda captures this, so the FCMService refers to fixture members. TearDown
            // resets the locator before those members are destroyed.
            return new FCMService(&storage, &navigation, &service, &encryption, &messaging, &notifications);
        });
    }

    void fillStore()
    {
        for (const QString &key : UnauthorizedUserService::signInKeys + keptKeys)
            storage.values.insert(key, QStringLiteral("valeur"));
        // Clearing removedKeys after filling means only the wipe's own removals are recorded.
        storage.removedKeys.clear();
    }

    void TearDown() override
    {
        locator().reset();
        PlatformInfo::setKindForTesting(PlatformKind::desktop);
        appConstants().resetToDefaults();
    }

    static QString cachedPicture(const QString &path)
    {
        // The file sits at the path where the image cache keeps the download for baseURL plus
        // path. A missed open fails the test without aborting it.
        const QString file = NetworkImageCache::filePath(appConstants().baseURL() + path);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        return file;
    }

    // Declared first, so it is constructed before and destroyed after every other member.
    testsupport::ScopedPrivateTempDir privateFolder;
    EncryptionService encryption;
    NavigationService navigation{nullptr};
    MemoryLocalStorage storage;
    CacheService cache;
    NetworkImageCache images{&encryption};
    UnauthorizedUserService service{&navigation, &storage, &cache, &images};
    FakeMessagingClient messaging;
    FakeLocalNotifications notifications;
};

TEST_F(UnauthorizedUserServiceTest, TheWipeRemovesTheSignInTheCacheFileAndTheProfilePictures)
{
    struct Case
    {
        const char *name;
        PlatformKind platform;
        bool cacheFile;
        QStringList topicCalls;
    };
    for (const Case &c : {Case{"desktop with cache file", PlatformKind::desktop, true, {}},
                          Case{"desktop without cache file", PlatformKind::desktop, false, {}},
                          Case{"phone", PlatformKind::phone, true, {"unsubscribe Valide", "unsubscribe Evaluation"}}}) {
        SCOPED_TRACE(c.name);
        // The previous case's wipe removed keys and recorded calls, so both are reset before each
        // case.
        fillStore();
        messaging.calls.clear();
        PlatformInfo::setKindForTesting(c.platform);
        if (c.cacheFile)
            runTask(cache.writeData(QStringLiteral("{}")));
        const QStringList pictures = {cachedPicture(QStringLiteral("/profile/profilepicture?logo=false")),
                                      cachedPicture(QStringLiteral("/profile/profilepicture?logo=true"))};
        const QString questionImage = cachedPicture(QStringLiteral("/questions/images/q.png"));
        // The spy exists before the wipe, so it counts the revision changes the wipe causes.
        QSignalSpy revisions(&images, &NetworkImageCache::revisionChanged);

        runTask(service.logOutUser());

        // The removals must match signInKeys exactly, including their order.
        EXPECT_EQ(storage.removedKeys, UnauthorizedUserService::signInKeys);
        EXPECT_EQ(storage.values.keys(), keptKeys);
        EXPECT_FALSE(runTask(cache.isFileExists()));
        for (const QString &picture : pictures)
            EXPECT_FALSE(QFile::exists(picture));
        // The user's question images and note photos leave the disk with the sign-in.
        EXPECT_FALSE(QFile::exists(questionImage));
        EXPECT_GE(revisions.count(), 1);  // pictures on screen load again
        // The wipe leaves the values of the run alone; the next sign-in replaces them.
        EXPECT_EQ(appConstants().token(), QStringLiteral("jeton"));
        // The wipe pushes no route, so the stack stays empty.
        EXPECT_EQ(navigation.depth(), 0);
        EXPECT_EQ(messaging.calls, c.topicCalls);
    }
}

TEST_F(UnauthorizedUserServiceTest, TheDialogIsUpAndCannotBeDismissedWhileTheWipeRuns)
{
    navigation.pushNamed(QStringLiteral("home"));
    QSignalSpy opened(&navigation, &NavigationService::overlayOpened);

    runTask(service.showUnauthorizedUserDialog());

    EXPECT_TRUE(appConstants().isTokenDead());
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][1].toUrl(), QUrl(QStringLiteral("qrc:/Kavro/Core/ui/widgets/UnauthorizedUserDialog.qml")));
    // Argument 3 of overlayOpened is expected false, the test's check that this dialog cannot be
    // dismissed.
    EXPECT_FALSE(opened[0][3].toBool());
    EXPECT_TRUE(navigation.isOverlayOpen(opened[0][0].toInt()));
    // By the time the call returns, the wipe has already removed the sign-in keys, while the
    // "home" route is left in place.
    EXPECT_EQ(storage.removedKeys, UnauthorizedUserService::signInKeys);
    EXPECT_EQ(navigation.routeNames(), QStringList{QStringLiteral("home")});

    // A second expiry shows its own dialog above the first; "Retour" removes them all.
    runTask(service.showUnauthorizedUserDialog());
    ASSERT_EQ(opened.count(), 2);
    EXPECT_TRUE(navigation.isOverlayOpen(opened[0][0].toInt()));
    // Retour clears the dead-token flag, closes both overlays and leaves introScreen as the only
    // route.
    service.redirectToIntroScreen();
    EXPECT_FALSE(appConstants().isTokenDead());
    EXPECT_FALSE(navigation.isOverlayOpen(opened[0][0].toInt()));
    EXPECT_FALSE(navigation.isOverlayOpen(opened[1][0].toInt()));
    EXPECT_EQ(navigation.routeNames(), QStringList{QStringLiteral("introScreen")});
}

TEST_F(UnauthorizedUserServiceTest, AStoreErrorStopsTheWipeAndReachesTheCallerWithTheDialogUp)
{
    runTask(cache.writeData(QStringLiteral("{}")));
    // failAll makes the store fail. The dialog is already open and the cache file still exists,
    // which shows the wipe stopped at the store before reaching the cache.
    storage.failAll = true;
    QSignalSpy opened(&navigation, &NavigationService::overlayOpened);

    EXPECT_THROW(runTask(service.showUnauthorizedUserDialog()), Failure);

    ASSERT_EQ(opened.count(), 1);
    EXPECT_TRUE(navigation.isOverlayOpen(opened[0][0].toInt()));
    EXPECT_TRUE(runTask(cache.isFileExists()));
    EXPECT_TRUE(appConstants().isTokenDead());
}

}  // namespace
