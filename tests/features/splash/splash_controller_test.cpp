/*
 * Tests the splash screen's start-up decision by running SplashController::startRoad against an
 * in-memory store, a marker file in a temporary folder and a navigation stack that starts at
 * "splash". Each decision builds a fresh controller over the fixture's shared service, navigation
 * and dynamic-links objects, runs its task to the end, and the test then reads the single route
 * left on the stack, the store's contents, the marker file and the global appConstants settings.
 * Platform kind and appConstants are process-wide, so the fixture resets them around every test.
 */
#include "features/splash/controllers/splash_controller.h"

#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/phone/links/dynamic_links_service.h"
#include "core/platform/platform_info.h"
#include "features/splash/services/splash_service.h"
#include "features/splash/splash_routes.h"
#include "features/splash/views/splash_view_state.h"
#include "support/fake_email_link_source.h"
#include "support/memory_local_storage.h"
#include "support/recording_crash_reporter.h"
#include "support/route_hooks_for_tests.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::runTask;

namespace {

using Store = QMap<QString, QString>;

const QString signedInKeys[] = {QStringLiteral("token"), QStringLiteral("firstName"), QStringLiteral("lastName"),
                                QStringLiteral("email")};

// A store that leads straight to "home": migration version 2 plus all four sign-in keys. Most
// cases derive their variants from it with `with`.
Store signedIn()
{
    return {{QStringLiteral("migrationDataVersion"), QStringLiteral("2")},
            {QStringLiteral("token"), QStringLiteral("tok")},
            {QStringLiteral("firstName"), QStringLiteral("Amel")},
            {QStringLiteral("lastName"), QStringLiteral("Benali")},
            {QStringLiteral("email"), QStringLiteral("amel@univ-alger.dz")}};
}

// The controller and the tests both build the marker path through this one function, so the file a
// test writes is the file the decision looks for.
QString markerIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("kavro_app_installed.txt"));
}

// Takes the store by value and returns the changed copy, so variants can be nested. A value, even
// an empty QString, inserts the key; nullopt removes it. For example, with(signedIn(), "token",
// QString()) keeps a "token" key holding "", which the "empty values still count" case expects
// still to reach "home".
Store with(Store store, const QString &key, const std::optional<QString> &value)
{
    if (value)
        store.insert(key, *value);
    else
        store.remove(key);
    return store;
}

// One row of the decision table: the store before the decision, whether the marker exists
// beforehand, the one route expected afterwards and the store expected afterwards.
struct DecisionCase
{
    const char *label;
    Store store;
    bool markerPresent;
    const char *expectedRoute;
    QVariantMap expectedArguments;
    Store expectedStore;  // what the store holds afterwards
};

// Members are built in declaration order, and service, dynamicLinks and their peers take pointers
// to members declared above them, so that order has to stay.
class SplashDecision : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // appConstants is a global that outlives each test; without the reset, a token copied by
        // an earlier test would make later checks on empty or "old" settings meaningless.
        appConstants().resetToDefaults();
        // CompleteSignInIsCopiedIntoTheSettings expects this exact version to be copied into
        // appVersion.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        ASSERT_TRUE(folder.isValid());
        testsupport::useApplicationRouteHooks();
        // The pending-verification case expects the route name wired here, "emailVerification".
        WiredRoutes<SplashRoutes::Targets>::set({.emailVerification = QStringLiteral("emailVerification")});
        // The decision is expected to replace this entry, so each test can compare routeNames()
        // with a one-element list.
        navigation.pushNamed(QStringLiteral("splash"));
    }
    // Phone tests switch the global platform kind; restoring desktop keeps the next test on the
    // marker path.
    void TearDown() override { PlatformInfo::setKindForTesting(PlatformKind::desktop); }

    // Creates an empty file. Only the file's existence counts as "marker present", because the
    // present cases write nothing into it and still reach "home".
    void writeMarker() const
    {
        QFile file(markerIn(folder.path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // The controller is destroyed when this returns, so runTask has to finish the whole decision
    // first.
    void decide(const QString &markerFolder)
    {
        SplashController controller(&service, &navigation, markerIn(markerFolder), &dynamicLinks);
        runTask(controller.startRoad());
    }

    QTemporaryDir folder;
    MemoryLocalStorage storage;
    SplashService service{&storage};
    NavigationService navigation;
    SnackbarService snackbar;
    FakeEmailLinkSource links;
    RecordingCrashReporter crashReporter;
    DynamicLinksService dynamicLinks{&navigation, &snackbar, &links, &crashReporter};
};

// The screen starts the road when it is made; the road waits for the window's first frame.
TEST_F(SplashDecision, TheRoadRunsOnceTheWindowHasDrawnItsFirstFrame)
{
    storage.values = signedIn();
    writeMarker();
    SplashController controller(&service, &navigation, markerIn(folder.path()), &dynamicLinks);
    QQuickWindow window;
    window.resize(200, 200);
    QQuickItem view;
    SplashViewState viewState;
    viewState.setController(&controller);
    viewState.start(&view);
    view.setParentItem(window.contentItem());
    // The window is not shown yet, so no frame can have been drawn; both checks below prove that
    // the road is still waiting.
    testsupport::drainEvents();
    EXPECT_EQ(navigation.currentRouteName(), QStringLiteral("splash")) << "decided before the first frame";
    EXPECT_TRUE(appConstants().token().isEmpty()) << "the store was read before the first frame";

    // Showing the window lets it draw its first frame; waitFor polls until the decision has
    // replaced "splash" with "home".
    window.show();
    ASSERT_TRUE(testsupport::waitFor([this] { return navigation.currentRouteName() == QStringLiteral("home"); }));
    EXPECT_EQ(appConstants().token(), QStringLiteral("tok"));
}

TEST_F(SplashDecision, StoreContentsLeadToTheirStartRoute)
{
    const QVariantMap verifyAmel{{QStringLiteral("email"), QStringLiteral("amel@univ-alger.dz")},
                                 {QStringLiteral("canGoBack"), false}};
    // What a wipe leaves behind: only migration version 2. The empty-store, version "1", version
    // "deux" and missing-marker cases all end with exactly this store.
    const Store migrated{{QStringLiteral("migrationDataVersion"), QStringLiteral("2")}};
    // An e-mail with isEmailVerified "0" and no token: the only combination in the table that
    // leads to "emailVerification". With "1", or with "0" but no e-mail, the decision goes to
    // "introScreen".
    const Store pendingVerification = with(with(migrated, QStringLiteral("email"), QStringLiteral("amel@univ-alger.dz")),
                                           QStringLiteral("isEmailVerified"), QStringLiteral("0"));
    const DecisionCase cases[] = {
        {"complete sign-in", signedIn(), true, "home", {}, signedIn()},
        {"empty values still count",
         with(signedIn(), QStringLiteral("token"), QString()),
         true,
         "home",
         {},
         with(signedIn(), QStringLiteral("token"), QString())},
        {"last name missing",
         with(signedIn(), QStringLiteral("lastName"), std::nullopt),
         true,
         "introScreen",
         {},
         with(signedIn(), QStringLiteral("lastName"), std::nullopt)},
        {"registration waiting for its code", pendingVerification, true, "emailVerification", verifyAmel,
         pendingVerification},
        {"verified flag other than 0",
         with(pendingVerification, QStringLiteral("isEmailVerified"), QStringLiteral("1")),
         true,
         "introScreen",
         {},
         with(pendingVerification, QStringLiteral("isEmailVerified"), QStringLiteral("1"))},
        {"0 without an e-mail",
         with(migrated, QStringLiteral("isEmailVerified"), QStringLiteral("0")),
         true,
         "introScreen",
         {},
         with(migrated, QStringLiteral("isEmailVerified"), QStringLiteral("0"))},
        {"nothing stored", {}, true, "introScreen", {}, migrated},
        {"other migration version wipes",
         with(signedIn(), QStringLiteral("migrationDataVersion"), QStringLiteral("1")),
         true,
         "introScreen",
         {},
         migrated},
        {"unreadable migration version wipes",
         with(signedIn(), QStringLiteral("migrationDataVersion"), QStringLiteral("deux")),
         true,
         "introScreen",
         {},
         migrated},
        {"first start wipes a previous installation's sign-in", signedIn(), false, "introScreen", {}, migrated},
    };
    // Each case gets its own temporary folder, so a marker written by the decision in one case
    // cannot turn the next case's "absent" into "present".
    for (const DecisionCase &c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir caseFolder;
        if (c.markerPresent) {
            QFile marker(markerIn(caseFolder.path()));
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        }
        storage.values = c.store;
        // Resets the stack to "splash" alone, whatever the previous case navigated to.
        navigation.pushNamedAndRemoveAll(QStringLiteral("splash"));

        decide(caseFolder.path());

        EXPECT_EQ(navigation.routeNames(), QStringList{QString::fromLatin1(c.expectedRoute)});
        EXPECT_EQ(storage.values, c.expectedStore);
        // Every case must leave a marker behind. When it was absent beforehand, the decision
        // itself wrote it with the content "true".
        QFile marker(markerIn(caseFolder.path()));
        ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
        if (!c.markerPresent) {
            EXPECT_EQ(marker.readAll(), QByteArray("true"));
        }
    }
}

TEST_F(SplashDecision, CompleteSignInIsCopiedIntoTheSettings)
{
    writeMarker();
    storage.values = signedIn();
    // A stale token, to prove that the copy overwrites it rather than leaving it in place.
    appConstants().setToken(QStringLiteral("old"));
    decide(folder.path());
    EXPECT_EQ(appConstants().token(), QStringLiteral("tok"));
    EXPECT_EQ(appConstants().firstName(), QStringLiteral("Amel"));
    EXPECT_EQ(appConstants().lastName(), QStringLiteral("Benali"));
    EXPECT_EQ(appConstants().email(), QStringLiteral("amel@univ-alger.dz"));
    EXPECT_EQ(appConstants().appVersion(), QStringLiteral("1.0.0"));
}

TEST_F(SplashDecision, IncompleteSignInLeavesTheSettingsUntouched)
{
    writeMarker();
    storage.values = with(signedIn(), QStringLiteral("lastName"), std::nullopt);
    appConstants().setToken(QStringLiteral("old"));
    decide(folder.path());
    // Incomplete sign-in copies nothing: the stale token stays and firstName keeps the empty value
    // the SetUp reset gave it.
    EXPECT_EQ(appConstants().token(), QStringLiteral("old"));
    EXPECT_TRUE(appConstants().firstName().isEmpty());
}

TEST_F(SplashDecision, GestureFlagIsLoadedFromAnyStoredValue)
{
    writeMarker();
    // appConstants is not reset between iterations, so the third, absent case expecting false
    // after the second left true shows that the decision also clears the flag, not only sets it.
    for (const std::optional<QString> &stored :
         {std::optional<QString>(QString()), std::optional<QString>(QStringLiteral("true")), std::optional<QString>()}) {
        storage.values = with({}, QStringLiteral("isGestureAlreadySeen"), stored);
        // Without version 2 the decision would wipe the store before reading the flag.
        storage.values.insert(QStringLiteral("migrationDataVersion"), QStringLiteral("2"));
        decide(folder.path());
        EXPECT_EQ(appConstants().isHandGestureSeen(), stored.has_value());
    }
}

// blocked is a regular file, so blocked + "/private" cannot be created as a folder and no marker
// can be written there.
TEST_F(SplashDecision, UnwritableMarkerFolderStillWipesThePreviousInstallation)
{
    // A file where the folder should be: the marker cannot be created.
    const QString blocked = QDir(folder.path()).filePath(QStringLiteral("blocked"));
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    storage.values = signedIn();

    decide(blocked + QStringLiteral("/private"));
    EXPECT_EQ(navigation.routeNames(), QStringList{QStringLiteral("introScreen")});
    EXPECT_GE(storage.clearCount, 1);
    EXPECT_FALSE(storage.values.contains(QStringLiteral("token")));
}

// With every store operation failing, the wipe cannot complete and the decision writes no marker.
// The second run, with a working store, has to wipe again, after which the marker exists.
TEST_F(SplashDecision, AFailedWipeWritesNoMarkerSoTheNextStartWipesAgain)
{
    storage.values = signedIn();
    storage.failAll = true;
    decide(folder.path());
    EXPECT_EQ(navigation.routeNames(), QStringList{QStringLiteral("introScreen")});
    EXPECT_FALSE(QFile::exists(markerIn(folder.path())));

    storage.failAll = false;
    navigation.pushNamedAndRemoveAll(QStringLiteral("splash"));
    decide(folder.path());
    EXPECT_GE(storage.clearCount, 1);
    EXPECT_TRUE(QFile::exists(markerIn(folder.path())));
    EXPECT_EQ(navigation.routeNames(), QStringList{QStringLiteral("introScreen")});
}

TEST_F(SplashDecision, FailingStoreLeadsToTheIntroScreen)
{
    writeMarker();
    storage.values = signedIn();
    storage.failAll = true;
    decide(folder.path());
    EXPECT_EQ(navigation.routeNames(), QStringList{QStringLiteral("introScreen")});
}

TEST_F(SplashDecision, PhonesSkipTheInstallationMarker)
{
    // On a phone no marker is read or written, so a signed-in store goes "home" even though the
    // folder holds no marker.
    PlatformInfo::setKindForTesting(PlatformKind::phone);
    storage.values = signedIn();
    decide(folder.path());
    EXPECT_EQ(navigation.routeNames(), QStringList{QStringLiteral("home")});
    EXPECT_FALSE(QFile::exists(markerIn(folder.path())));
}

TEST_F(SplashDecision, PhonesReadTheLaunchLinkBeforeDeciding)
{
    struct Case
    {
        const char *label;
        PlatformKind platform;
        bool linkFails;
        int expectedLinkReads;
    };
    const Case cases[] = {
        {"desktop never reads links", PlatformKind::desktop, false, 0},
        {"phone reads the launch link", PlatformKind::phone, false, 1},
        {"phone with an unreadable link still decides", PlatformKind::phone, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        PlatformInfo::setKindForTesting(c.platform);
        // The counter and the failure switch are reset per case because the fake link source is
        // shared by the fixture.
        links.initialLinkRequests = 0;
        links.failInitialLink = c.linkFails;
        // Replaces the "home" left by the previous case, so the stack again holds only "splash".
        navigation.pushReplacementNamed(QStringLiteral("splash"));
        writeMarker();
        storage.values = signedIn();
        decide(folder.path());
        EXPECT_EQ(links.initialLinkRequests, c.expectedLinkReads);
        EXPECT_EQ(navigation.routeNames(), QStringList{QStringLiteral("home")});
    }
}

TEST_F(SplashDecision, RemovedSplashOpensNothing)
{
    writeMarker();
    storage.values = signedIn();
    // Makes each store or file access suspend, so startRoad returns a task that is still pending.
    storage.suspendEachAccess = true;
    SplashController controller(&service, &navigation, markerIn(folder.path()), &dynamicLinks);
    auto decision = controller.startRoad();  // suspended in a file or store access
    // Disposed while the task is suspended; once resumed to the end, the task must leave "splash"
    // in place.
    controller.dispose();
    runTask(std::move(decision));
    EXPECT_EQ(navigation.routeNames(), QStringList{QStringLiteral("splash")});
}

TEST_F(SplashDecision, DeletedSplashOpensNothing)
{
    storage.values = signedIn();  // no marker: the decision writes it, then wipes the store
    storage.suspendEachAccess = true;
    auto *controller = new SplashController(&service, &navigation, markerIn(folder.path()), &dynamicLinks);
    auto decision = controller->startRoad();  // suspended in a file or store access
    // Deleted mid-task rather than disposed: the resumed task must still finish without
    // navigating.
    delete controller;
    runTask(std::move(decision));
    EXPECT_EQ(navigation.routeNames(), QStringList{QStringLiteral("splash")});
}

}  // namespace
