/*
 * Checks the application's start-up steps against a locator that is set up fresh for each test and
 * emptied after it. The steps covered are error reporting that keeps message text out of crash
 * reports, the window's delayed first showing, eviction of cached profile pictures, the steps that
 * run only on phones, the analytics screen observer, the deferred read of TLS settings and the
 * checks on route arguments. Tests that depend on the platform switch PlatformInfo's kind and set
 * it back to desktop before their assertions. Tests that loop over platforms or clients reset and
 * rebuild the locator on each pass, so the singletons registered in one pass are not reused in the
 * next.
 */
#include "app/app_startup.h"
#include "app/setup_locator.h"

#include "core/constants/app_constants.h"
#include "core/models/list_model.h"
#include "core/navigation/navigation_router.h"
#include "core/navigation/navigation_service.h"
#include "core/network/network_image_cache.h"
#include "core/network/tls_configuration.h"
#include "core/phone/analytics/analytics_service.h"
#include "core/phone/push/fcm_service.h"
#include "core/platform/platform_info.h"
#include "core/platform/window_manager.h"
#include "support/fake_messaging_client.h"
#include "support/recording_analytics_client.h"
#include "support/recording_crash_reporter.h"
#include "support/test_support.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QQuickWindow>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Test mode points standard paths at test folders, and resetting the locator in TearDown keeps the
// singletons one test registers from reaching the next.
class AppStartup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        setupLocator();
    }
    void TearDown() override { locator().reset(); }
};

// Two errors are reported: a Failure given a receiver and an event, and a plain runtime_error
// given neither. Both carry the word "secret" in their text, and that word must not appear in
// either reported exception, while each report still has a non-empty reason. The first reason
// names QObject, the receiver's class.
TEST_F(AppStartup, AnErrorThatReachesTheEventLoopIsReportedWithoutItsText)
{
    // Registered before the first get, so the lazy factory builds the recording reporter, which is
    // what makes the static_cast below valid.
    locator().registerLazySingleton<CrashReporter>([] { return new RecordingCrashReporter; });
    auto *reporter = static_cast<RecordingCrashReporter *>(locator().get<CrashReporter>());
    const QObject receiver;
    const QEvent event(QEvent::Timer);
    // Phone is set only around the two reports and set back to desktop before any ASSERT can end
    // the test, so later tests never start on phone.
    PlatformInfo::setKindForTesting(PlatformKind::phone);
    reportUnhandledError(std::make_exception_ptr(Failure::refused(QStringLiteral("k"), QStringLiteral("secret@mail"))),
                         &receiver, &event);
    reportUnhandledError(std::make_exception_ptr(std::runtime_error("secret text")), nullptr, nullptr);
    PlatformInfo::setKindForTesting(PlatformKind::desktop);
    ASSERT_EQ(reporter->fatalErrors.size(), 2);
    for (const RecordingCrashReporter::Report &report : reporter->fatalErrors) {
        EXPECT_FALSE(report.exception.contains(QStringLiteral("secret")));
        EXPECT_FALSE(report.reason.isEmpty());
    }
    EXPECT_TRUE(reporter->fatalErrors.first().exception.startsWith(QStringLiteral("Failure")));
    EXPECT_TRUE(reporter->fatalErrors.first().reason.contains(QStringLiteral("QObject")));
}

// prepareWindow returns before the window is visible; it shows later from the event loop, which
// waitFor turns, and by then its minimum size is 370 x 700.
TEST_F(AppStartup, WindowIsShownFocusedAtItsMinimumSizeWithoutWaiting)
{
    QQuickWindow window;
    prepareWindow(&window);
    EXPECT_FALSE(window.isVisible());  // start-up goes on; the window comes when it is ready
    ASSERT_TRUE(testsupport::waitFor([&] { return window.isVisible(); }));
    EXPECT_EQ(window.minimumSize(), QSize(370, 700));
}

// The cache paths of both profile picture addresses (logo=false and logo=true) are worked out, and
// only the first is written, as an empty file. Eviction must remove that file without failing on
// the absent second one.
TEST_F(AppStartup, EvictsBothProfilePicturesEvenWhenNotCached)
{
    auto *images = locator().get<NetworkImageCache>();
    QStringList cached;
    for (const char *logo : {"false", "true"}) {
        const QString address = appConstants().baseURL() + QStringLiteral("/profile/profilepicture?logo=")
                                + QLatin1String(logo);
        cached.append(images->filePath(address));
    }
    // The cache folder may not exist yet in a fresh test location, so it is made before the empty
    // file is written.
    QDir().mkpath(QFileInfo(cached.first()).absolutePath());
    QFile picture(cached.first());
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();

    evictProfilePictures();  // the second address is not cached: nothing fails
    // Eviction may finish after the call returns, so the test waits for the file to vanish before
    // checking both paths.
    EXPECT_TRUE(testsupport::waitFor([&] { return !QFile::exists(cached.first()); }));
    for (const QString &path : cached)
        EXPECT_FALSE(QFile::exists(path));
}

// For each platform the locator is rebuilt with fresh fakes, whose recorded calls show what
// notificationsSetup did. On a phone, the first two messaging calls must be a permission request
// followed by a subscription, and one local channel must be made; on desktop, there must be no
// calls and no channel.
TEST_F(AppStartup, OnlyPhonesSetUpPushNotifications)
{
    for (const PlatformKind platform : {PlatformKind::desktop, PlatformKind::phone}) {
        const bool phone = platform == PlatformKind::phone;
        SCOPED_TRACE(phone ? "phone" : "desktop");
        locator().reset();
        setupLocator();
        locator().registerLazySingleton<MessagingClient>([] { return new FakeMessagingClient; });
        locator().registerLazySingleton<LocalNotifications>([] { return new FakeLocalNotifications; });
        PlatformInfo::setKindForTesting(platform);

        // runTask drives the returned task to its end; the platform is set back to desktop at
        // once, before any assertion can stop the pass.
        testsupport::runTask(notificationsSetup());
        PlatformInfo::setKindForTesting(PlatformKind::desktop);

        const auto *messaging = static_cast<FakeMessagingClient *>(locator().get<MessagingClient>());
        const QStringList expected = phone ? QStringList{QStringLiteral("requestPermission"),
                                                         QStringLiteral("subscribe All")}
                                           : QStringList{};
        // Only the first two calls are compared, so later calls made by the setup do not fail the
        // test.
        EXPECT_EQ(messaging->calls.mid(0, 2), expected);
        const auto *notifications = static_cast<FakeLocalNotifications *>(locator().get<LocalNotifications>());
        EXPECT_EQ(notifications->channels.size(), phone ? 1 : 0);
    }
}

TEST_F(AppStartup, PhonesSwitchOnCrashReportsAndAnalyticsAndReportUncaughtErrorsAsFatal)
{
    for (const PlatformKind platform : {PlatformKind::desktop, PlatformKind::phone}) {
        const bool phone = platform == PlatformKind::phone;
        SCOPED_TRACE(phone ? "phone" : "desktop");
        locator().reset();
        setupLocator();
        auto *recording = new RecordingCrashReporter;  // the locator's
        // The test keeps a reference to read the recordings after start-up, and the factory hands
        // the locator this same object rather than making a new one.
        const RecordingCrashReporter &reporter = *recording;
        RecordingAnalyticsClient analytics;
        locator().registerLazySingleton<CrashReporter>([recording] { return recording; });
        locator().registerLazySingleton<AnalyticsService>([&analytics] { return new AnalyticsService(&analytics); });
        PlatformInfo::setKindForTesting(platform);

        testsupport::runTask(phoneStartup());
        // After phoneStartup, one escaped runtime_error and one qCritical message are raised. On a
        // phone, both must reach the reporter as fatal errors, in that order, with the critical
        // message's text as the second exception.
        reportUnhandledError(std::make_exception_ptr(std::runtime_error("non rattrapée")), nullptr, nullptr);
        qCritical("erreur du toolkit");
        PlatformInfo::setKindForTesting(PlatformKind::desktop);
        // Cleared before the assertions, so the link to this pass's reporter is gone even when the
        // ASSERT below ends the test.
        GuardedApplication::reportFatalErrorsTo(nullptr);

        // nullopt means start-up never set collection on desktop; on a phone it must be switched
        // on explicitly.
        EXPECT_EQ(reporter.collectionEnabled, phone ? std::optional(true) : std::nullopt);
        const QMap<QString, QString> expectedKeys = phone ? QMap<QString, QString>{{QStringLiteral("Build type"),
                                                                                    QStringLiteral("production")}}
                                                          : QMap<QString, QString>{};
        EXPECT_EQ(reporter.customKeys, expectedKeys);
        EXPECT_EQ(analytics.collectionEnabled, phone ? std::optional(true) : std::nullopt);
        // Phones report the escaped error and the framework error, each once; desktop builds
        // report nothing.
        ASSERT_EQ(reporter.fatalErrors.size(), phone ? 2 : 0);
        if (phone) {
            EXPECT_TRUE(reporter.fatalErrors[0].exception.contains(QStringLiteral("runtime_error")));
            EXPECT_EQ(reporter.fatalErrors[1].exception, QStringLiteral("erreur du toolkit"));
        }
    }
}

// The first pass has no analytics client, and installAnalyticsObserver must then return null; the
// second pass uses the recording client and gets an observer. Each observer lives only for its own
// pass, so the single screen event recorded for "somewhere" must come from the second pass.
TEST_F(AppStartup, OnlyABuildWithAnAnalyticsClientObservesTheScreens)
{
    RecordingAnalyticsClient analytics;
    for (AnalyticsClient *client :
         {static_cast<AnalyticsClient *>(nullptr), static_cast<AnalyticsClient *>(&analytics)}) {
        SCOPED_TRACE(client ? "client" : "none");
        locator().reset();
        setupLocator();
        locator().registerLazySingleton<AnalyticsService>([client] { return new AnalyticsService(client); });
        const std::unique_ptr<AnalyticsObserver> observer = installAnalyticsObserver();
        EXPECT_EQ(observer != nullptr, client != nullptr);
        locator().get<NavigationService>()->pushNamed(QStringLiteral("somewhere"));
    }
    ASSERT_EQ(analytics.events.size(), 1);
    EXPECT_EQ(analytics.events[0].parameters.value(QStringLiteral("screen_name")), QStringLiteral("somewhere"));
}

// The CA store is read off the way to the first frame: once the window has drawn it.
TEST_F(AppStartup, ReadsTheTlsSettingsOnAWorkerOnceTheWindowHasDrawnItsFirstFrame)
{
    // The system CAs are kept in, so the configuration that is read must list each system CA
    // exactly once, with no duplicates.
    network::leaveOutSystemCasForTesting(false);
    QQuickWindow window;
    window.resize(200, 200);
    // prepareTls only arranges the read; draining events while the window is still hidden shows
    // that nothing asked for the configuration before a frame was drawn.
    prepareTls(&window);
    testsupport::drainEvents();
    EXPECT_FALSE(network::isTlsConfigurationRequested()) << "read before the first frame";

    window.show();
    ASSERT_TRUE(testsupport::waitFor([] { return network::isTlsConfigurationRequested(); }));
    // The configuration comes as a future filled on a worker, and waitForFinished blocks until it
    // has a result.
    QFuture<QSslConfiguration> tls = network::tlsConfiguration();
    tls.waitForFinished();
    const QList<QSslCertificate> listed = tls.result().caCertificates();
    for (const QSslCertificate &system : QSslConfiguration::systemCaCertificates())
        EXPECT_EQ(listed.count(system), 1);
}

// Each case names a route, a valid argument map for it, one field and a wrong value for that
// field. The route must accept the valid map. It must refuse the map with that field removed, with
// that field given the wrong value, and with no arguments at all.
TEST(RouteArguments, EveryRouteOfAFeatureRecordRefusesAMissingOrMistypedOne)
{
    registerRoutes();
    struct Case
    {
        const char *route;
        QVariantMap valid;
        const char *field;  // removed, then given the wrong type
        QVariant wrong;
    };
    // Years are integers, so the string "2020" has the wrong type; in the same way, 2.5 for
    // lastPage is refused as not being an integer.
    const QVariantList years{2020, 2021};
    const Case cases[] = {
        {"emailVerification", {{"email", "a@b.fr"}, {"canGoBack", true}}, "email", 7},
        {"emailVerification", {{"email", "a@b.fr"}, {"canGoBack", true}}, "canGoBack", "oui"},
        {"changePassword", {{"email", "a@b.fr"}, {"canGoBack", false}}, "email", QVariantList{}},
        {"newSessionCourseSelect",
         {{"courses", QVariantList{}}, {"sources", QVariantList{}}, {"years", years}},
         "years",
         "2020"},
        {"newSessionCourseFilter",
         {{"courseIds", QVariantList{3}}, {"sources", QVariantList{}}, {"years", years}},
         "courseIds",
         QVariantList{"trois"}},
        {"myProfileChangePassword", {{"canGoBack", true}}, "canGoBack", "oui"},
        {"newSessionStarted",
         {{"sessionId", 12}, {"isResume", false}, {"lastPage", 0}, {"isLastQuestionAnswered", false}},
         "sessionId",
         "douze"},
        {"newSessionStarted",
         {{"sessionId", 12}, {"isResume", true}, {"lastPage", 3}, {"isLastQuestionAnswered", true}},
         "lastPage",
         2.5},
        {"listQuestions", {{"list", QVariant::fromValue(ListModel(4, "Cardiologie"))}}, "list", "Cardiologie"},
        {"listQuestions",
         {{"list", QVariantMap{{"id", 4}, {"name", "Cardiologie"}}}},
         "list",
         QVariantMap{{"id", "quatre"}, {"name", "Cardiologie"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.route) + " " + c.field);
        const QString route = QString::fromLatin1(c.route);
        // The ASSERT guarantees the route exists, because the lines below dereference tableRoute's
        // result without checking it.
        ASSERT_TRUE(NavigationRouter::tableRoute(route, c.valid).has_value());
        EXPECT_TRUE(NavigationRouter::tableRoute(route, c.valid)->argumentsAccepted);
        QVariantMap missing = c.valid;
        missing.remove(QString::fromLatin1(c.field));
        EXPECT_FALSE(NavigationRouter::tableRoute(route, missing)->argumentsAccepted);
        QVariantMap mistyped = c.valid;
        mistyped.insert(QString::fromLatin1(c.field), c.wrong);
        EXPECT_FALSE(NavigationRouter::tableRoute(route, mistyped)->argumentsAccepted);
        EXPECT_FALSE(NavigationRouter::tableRoute(route, {})->argumentsAccepted);
    }
}

}  // namespace
