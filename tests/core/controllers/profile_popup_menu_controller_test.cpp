/*
 * Checks how the profile popup menu controller signs out and opens its menu entries, against a
 * fixture that signs the demo account in, makes sure every listed storage key exists, and leaves
 * the route stack as home then myLists. A sign-out must remove exactly the sign-in keys in order,
 * delete the module cache file and both cached profile pictures, replace every route with the
 * intro screen, and show the disconnection snackbar. It must also ignore a repeated confirm,
 * unsubscribe from the state topics on phones only, and stop at the first store error. When the
 * menu object is destroyed the wipe still happens but no navigation does. Menu entries navigate
 * only after the closing delay, which the manual clock steps through.
 */
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/controllers/profile_popup_menu_controller.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/network/network_image_cache.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "core/services/cache_service.h"
#include "support/backend_fixture.h"
#include "support/fake_messaging_client.h"
#include "support/manual_clock.h"
#include "support/signed_in_services.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QSignalSpy>

#include <memory>
#include <optional>

using testsupport::runTask;
using testsupport::waitFor;

namespace {

// The account signed in before each test, read from the back-end sample data.
const QString demoEmail = QString::fromLatin1(sample::demoEmail);
// Keys a sign-out must remove, in this exact order: the first test compares the removed keys with
// this list as it stands, so reordering it changes what is checked.
const QStringList wipedKeys{"token",           "firstName",        "lastName",     "email",
                            "isEmailVerified", "localDataVersion", "localOffreId", "localAccountState"};
// Keys a sign-out must leave alone; after the wipe the store must hold exactly these, compared
// sorted against its key list.
const QStringList keptKeys{"isGestureAlreadySeen",
                           "migrationDataVersion",
                           "resumableSessionID",
                           "resumeSessionLastPage",
                           "resumeSessionIsLastQuestionAnswered",
                           "localBuildURL"};

class ProfilePopupMenuTest : public BackendTest
{
protected:
    // Order matters: the back-end fixture starts first, then the services sign in and seed the
    // store, and the controller is fetched from the locator only once the signed-in services
    // exist.
    void SetUp() override
    {
        BackendTest::SetUp();
        services.emplace();
        services->signIn(backend(), demoEmail);
        // Only missing keys get the value "1", so values the sign-in wrote itself are kept;
        // afterwards every wiped and kept key is present.
        for (const QString &key : wipedKeys + keptKeys) {
            if (!services->storage().values.contains(key))
                runTask(services->storage().addData(key, QStringLiteral("1")));
        }
        services->navigation().pushNamed(QStringLiteral("home"));
        services->navigation().pushNamed(QStringLiteral("myLists"));
        controller = locator().get<ProfilePopupMenuController>();
        menu = std::make_unique<QObject>();
    }

    // The menu goes before the services. The platform kind is set back to desktop because a phone
    // test changes it through a static setter that outlives the fixture.
    void TearDown() override
    {
        menu.reset();
        services.reset();
        PlatformInfo::setKindForTesting(PlatformKind::desktop);
        BackendTest::TearDown();
    }

    NavigationService &navigation() { return services->navigation(); }
    CacheService &cache() { return *locator().get<CacheService>(); }

    // The two profile pictures as the image cache keeps them on disk.
    QStringList pictureFiles()
    {
        QStringList files;
        // One address per logo flag, "false" then "true"; the avatar the controller reports is the
        // "true" one.
        for (const char *logo : {"false", "true"})
            files.append(NetworkImageCache::filePath(appConstants().baseURL() + "/profile/profilepicture?logo=" + logo));
        return files;
    }

    void cachePictures()
    {
        // Only the first file's folder is created, so both pictures are expected to share one
        // cache directory.
        QDir().mkpath(QFileInfo(pictureFiles().first()).path());
        for (const QString &path : pictureFiles()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("picture");
        }
    }

    // Fails the test if the route never becomes the intro screen; being an ASSERT inside a helper,
    // it only leaves the helper, not the calling test.
    void signOutAndWait()
    {
        controller->signOut(menu.get());
        ASSERT_TRUE(waitFor([this] { return navigation().currentRouteName() == QLatin1String("introScreen"); }));
    }

    // Drives the delayed navigation of menu entries; nothing fires until a test advances it.
    testsupport::ManualClock clock;
    // Held in an optional so it is built after the back-end fixture starts and destroyed in
    // TearDown before that fixture stops.
    std::optional<testsupport::SignedInServices> services;
    ProfilePopupMenuController *controller = nullptr;
    // A bare object standing for the popup menu, passed to every controller call; resetting it
    // makes the menu leave the screen.
    std::unique_ptr<QObject> menu;
};

TEST_F(ProfilePopupMenuTest, SignOutWipesExactlyTheSignInAndLeadsToTheIntroScreen)
{
    // The sign-out runs twice, once with the module cache file written and once without, so a
    // missing cache file must not stop the rest of the wipe.
    for (const bool cacheFile : {true, false}) {
        SCOPED_TRACE(cacheFile ? "with the module cache file" : "without it");
        services->storage().removedKeys.clear();
        for (const QString &key : wipedKeys)
            services->storage().values.insert(key, QStringLiteral("1"));
        // Clears the intro screen left by the previous pass so the route check sees only this
        // sign-out.
        navigation().pushNamedAndRemoveAll(QStringLiteral("home"));
        if (cacheFile)
            runTask(cache().writeData(QStringLiteral("{}")));
        cachePictures();

        signOutAndWait();

        EXPECT_EQ(navigation().routeNames(), QStringList{QStringLiteral("introScreen")});
        // Equality with the whole list shows that no kept key was removed and that removal follows
        // the listed order.
        EXPECT_EQ(services->storage().removedKeys, wipedKeys);
        QStringList kept = keptKeys;
        kept.sort();
        EXPECT_EQ(services->storage().values.keys(), kept);
        EXPECT_FALSE(runTask(cache().isFileExists()));
        for (const QString &picture : pictureFiles())
            EXPECT_FALSE(QFile::exists(picture)) << picture.toStdString();
        auto *snackbar = locator().get<SnackbarService>();
        EXPECT_TRUE(snackbar->isVisible());
        EXPECT_EQ(snackbar->message(), QStringLiteral("Vous êtes maintenant déconnecté"));
    }
}

TEST_F(ProfilePopupMenuTest, ASecondConfirmWhileTheSignOutRunsDoesNothing)
{
    // Every store access is held, so the first sign-out is still running when the second call
    // arrives.
    services->storage().suspendEachAccess = true;
    auto *snackbar = locator().get<SnackbarService>();
    QSignalSpy routes(&navigation(), &NavigationService::routesChanged);
    controller->signOut(menu.get());
    controller->signOut(menu.get());
    ASSERT_TRUE(waitFor([this] { return navigation().currentRouteName() == QLatin1String("introScreen"); }));
    EXPECT_TRUE(snackbar->isVisible());

    // Once it has ended, the next sign-out runs again. The store takes its accesses in turn: a
    // second wipe of the first pair would have ended before this one.
    services->signIn(backend(), demoEmail);
    navigation().pushNamedAndRemoveAll(QStringLiteral("home"));
    signOutAndWait();
    // The removed keys are not cleared between the two sign-outs, so exactly two copies mean the
    // ignored call removed nothing and the later sign-out ran in full.
    EXPECT_EQ(services->storage().removedKeys, wipedKeys + wipedKeys);
    EXPECT_EQ(routes.count(), 3);  // to the intro screen, home, and the intro screen again
}

TEST_F(ProfilePopupMenuTest, PhonesLeaveBothStateTopics)
{
    PlatformInfo::setKindForTesting(PlatformKind::phone);
    signOutAndWait();
    // Waits for both unsubscribe calls, since they may finish after the route has already changed;
    // the order is Valide, then Evaluation.
    ASSERT_TRUE(waitFor([this] { return services->messaging().calls.size() == 2; }));
    EXPECT_EQ(services->messaging().calls, (QStringList{"unsubscribe Valide", "unsubscribe Evaluation"}));
}

TEST_F(ProfilePopupMenuTest, DesktopTouchesNoTopic)
{
    signOutAndWait();
    ASSERT_TRUE(testsupport::waitForAnswers());  // what the sign-out set going has run
    EXPECT_TRUE(services->messaging().calls.isEmpty());
}

TEST_F(ProfilePopupMenuTest, AStoreErrorStopsTheSignOutWhereItIs)
{
    // Every store access fails: nothing may be removed, the routes stay home then myLists, and no
    // snackbar appears.
    services->storage().failAll = true;
    controller->signOut(menu.get());
    ASSERT_TRUE(testsupport::waitForAnswers());  // the first access to the store has failed
    EXPECT_TRUE(services->storage().removedKeys.isEmpty());
    EXPECT_EQ(navigation().routeNames(), (QStringList{"home", "myLists"}));
    EXPECT_FALSE(locator().get<SnackbarService>()->isVisible());
}

TEST_F(ProfilePopupMenuTest, AMenuThatLeftTheScreenNavigatesNowhere)
{
    runTask(cache().writeData(QStringLiteral("{}")));
    // The wipe ends with the picture cache: cleared in memory, both avatars evicted, the disk
    // cleared, each a revision of the cache.
    QSignalSpy revisions(locator().get<NetworkImageCache>(), &NetworkImageCache::revisionChanged);
    controller->signOut(menu.get());
    // The menu is destroyed while the sign-out is running, before any of its store accesses can
    // complete.
    menu.reset();
    // Four cache revisions mark the end of the wipe, after which the routes can be checked without
    // racing the sign-out.
    ASSERT_TRUE(waitFor([&] { return revisions.count() == 4; }));
    ASSERT_TRUE(testsupport::waitForAnswers());
    EXPECT_EQ(services->storage().removedKeys, wipedKeys);
    EXPECT_EQ(navigation().routeNames(), (QStringList{"home", "myLists"}));
}

TEST_F(ProfilePopupMenuTest, EntriesOpenTheirRoutesOnceTheMenuHasClosed)
{
    struct Case
    {
        const char *label;
        ProfilePopupMenuSelection selection;
        QString route;
    };
    for (const Case &c : {Case{"myProfile", ProfilePopupMenuSelection::MyProfile, QStringLiteral("myProfileMain")},
                          Case{"monCompte", ProfilePopupMenuSelection::MonCompte, QStringLiteral("myAccount")}}) {
        SCOPED_TRACE(c.label);
        // Each case starts from myLists alone, so the previous case's route cannot satisfy the
        // check.
        navigation().pushNamedAndRemoveAll(QStringLiteral("myLists"));
        controller->select(c.selection, menu.get());
        // One millisecond short of the delay, nothing has moved; the last millisecond makes the
        // route change, so navigation fires exactly at menuClosingDelayMs.
        clock.advance(std::chrono::milliseconds(ProfilePopupMenuController::menuClosingDelayMs - 1));
        EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("myLists"));
        clock.advance(std::chrono::milliseconds(1));
        EXPECT_EQ(navigation().currentRouteName(), c.route);
    }
}

TEST_F(ProfilePopupMenuTest, TheHomeHeaderRunsItsOwnProfileAction)
{
    QJSEngine engine;
    // A script global counts how often the action is run.
    engine.globalObject().setProperty(QStringLiteral("calls"), 0);
    const QJSValue action = engine.evaluate(QStringLiteral("(function () { calls += 1; })"));
    // Passing a script action replaces the navigation: after the full delay it has run once and
    // the route is still myLists.
    controller->select(ProfilePopupMenuSelection::MyProfile, menu.get(), action);
    clock.advance(std::chrono::milliseconds(ProfilePopupMenuController::menuClosingDelayMs));
    EXPECT_EQ(engine.globalObject().property(QStringLiteral("calls")).toInt(), 1);
    EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("myLists"));
}

TEST_F(ProfilePopupMenuTest, SignOutEntryOpensTheConfirmationSheetAndCancellingKeepsTheSignIn)
{
    // The overlay signal carries the sheet address as its second argument and a property map as
    // its third, with the menu under "menu".
    QSignalSpy opened(&navigation(), &NavigationService::overlayOpened);
    controller->select(ProfilePopupMenuSelection::Disconnect, menu.get());
    // The sheet opens at once, with no clock step.
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][1].toUrl(), QUrl(ProfilePopupMenuController::signOutSheetUrl));
    EXPECT_EQ(opened[0][2].toMap().value(QStringLiteral("menu")).value<QObject *>(), menu.get());

    // Popping the sheet is the cancel path.
    navigation().pop();
    ASSERT_TRUE(testsupport::waitForAnswers());  // cancelling must start no sign-out
    EXPECT_TRUE(services->storage().removedKeys.isEmpty());
    EXPECT_EQ(navigation().routeNames(), (QStringList{"home", "myLists"}));
}

TEST_F(ProfilePopupMenuTest, TheAvatarIsTheLogoPicture)
{
    // The avatar is the back-end base address plus the logo=true picture path, the same picture
    // the fixture caches second.
    EXPECT_EQ(controller->avatarAddress(), backend().baseUrl() + QStringLiteral("/profile/profilepicture?logo=true"));
}

}  // namespace
