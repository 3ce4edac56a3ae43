#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/services/cache_service.h"
#include "core/ui/widgets/toast_service.h"
#include "deployment_settings.h"
#include "features/home/controllers/home_controller.h"
#include "features/home/services/home_service.h"
#include "features/home/views/home_view_state.h"
#include "core/platform/platform_info.h"
#include "home_targets_for_tests.h"
#include "support/backend_fixture.h"
#include "support/fake_messaging_client.h"
#include "support/manual_clock.h"
#include "support/recording_url_launcher.h"
#include "support/recording_crash_reporter.h"
#include "support/signed_in_services.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <optional>

using testsupport::runTask;
using testsupport::waitFor;

namespace {

const QString demoEmail = QString::fromLatin1(sample::demoEmail);

// The demo account (Amina Benali, full access, profile complete) with a data version and an
// offer of its own, so that what is published can be told from the defaults.
void demoAccount(LocalBackend &backend)
{
    backend.setDataVersion(12);
    backend.setOffer(demoEmail, 4);
}

class HomeTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        services.emplace();
        useApplicationHomeTargets();
        locator().registerLazySingleton<HomeService>([] { return new HomeService; });
        services->signIn(backend(), demoEmail);
        appConstants().setAppVersion(QStringLiteral("1.9.0"));
        demoAccount(backend());
        controller = std::make_unique<HomeController>();
        services->navigation().pushNamed(QStringLiteral("home"));
        viewState = std::make_unique<HomeViewState>();
        viewState->setController(controller.get());
    }

    void TearDown() override
    {
        viewState.reset();
        controller.reset();
        services.reset();
        BackendTest::TearDown();
    }

    // What the home screen does when it opens: one load, awaited to its end.
    void openHome()
    {
        viewState->load();
        ASSERT_TRUE(waitFor([this] { return !controller->isLoading(); }));
    }

    int requestsTo(const std::string &path) const
    {
        int count = 0;
        for (const LoggedRequest &request : backend().requests())
            count += request.path() == "/v1" + path;
        return count;
    }

    // The toasts' and the calls' times.
    testsupport::ManualClock clock;
    std::optional<testsupport::SignedInServices> services;
    std::unique_ptr<HomeController> controller;
    std::unique_ptr<HomeViewState> viewState;
};

struct HomeStartCase
{
    const char *name;
    std::function<void(LocalBackend &)> arrange;
    HomeContent content;
    // For the error panel: its message and whether it offers the reset link.
    QString errorMessage = {};
    bool resetLink = false;
    // Whether the answer was read: data version, offer, state and names published and stored.
    bool published = true;
    QString accountState = QStringLiteral("Valide");
    bool banner = false;
    bool profileIncomplete = false;
    // The answer never comes: the call's time runs out.
    bool timesOut = false;
};

void PrintTo(const HomeStartCase &c, std::ostream *out)
{
    *out << c.name;
}

class HomeStartTest : public HomeTest, public ::testing::WithParamInterface<HomeStartCase>
{};

TEST_P(HomeStartTest, RemoteAnswerDecidesTheScreenAndTheStoredKeys)
{
    const HomeStartCase &c = GetParam();
    c.arrange(backend());
    viewState->load();
    if (c.timesOut) {
        ASSERT_TRUE(waitFor([this] { return requestsTo("/appconfiguration/appinfos") == 1; }));
        clock.advance(std::chrono::seconds(appConstants().networkCallDelay()));
    }
    ASSERT_TRUE(waitFor([this] { return !controller->isLoading(); }));

    EXPECT_EQ(viewState->content(), c.content);
    EXPECT_EQ(viewState->loadingErrorMessage(), c.errorMessage);
    EXPECT_EQ(viewState->isLoadingErrorUnexpected(), c.resetLink);
    EXPECT_EQ(controller->isBannerShown(), c.banner);
    EXPECT_EQ(controller->isProfileIncomplete(), c.profileIncomplete);
    EXPECT_EQ(controller->state(), ViewState::idle);
    const QMap<QString, QString> stored = services->storage().values;
    if (c.published) {
        EXPECT_EQ(appConstants().remoteDataVersion(), QStringLiteral("12"));
        EXPECT_EQ(appConstants().remoteOffreId(), QStringLiteral("4"));
        EXPECT_EQ(appConstants().remoteAccountState(), c.accountState);
        EXPECT_EQ(appConstants().firstName(), QStringLiteral("Amina"));
        EXPECT_EQ(appConstants().lastName(), QStringLiteral("Benali"));
        EXPECT_EQ(stored.value(QStringLiteral("firstName")), QStringLiteral("Amina"));
        EXPECT_EQ(stored.value(QStringLiteral("lastName")), QStringLiteral("Benali"));
    } else {
        EXPECT_EQ(appConstants().remoteDataVersion(), QString());
        EXPECT_EQ(appConstants().remoteAccountState(), QString());
        EXPECT_FALSE(stored.contains(QStringLiteral("firstName")));
    }
    if (c.banner) {
        const QString banner = backend().context().state()->application.evaluationBanner;
        EXPECT_FALSE(banner.isEmpty());
        EXPECT_EQ(controller->bannerDescription(), banner);
    }
}

const HomeStartCase homeStartCases[] = {
    {"FullAccess", [](LocalBackend &) {}, HomeContent::Hub},
    {"ReducedAccessShowsTheBanner",
     [](LocalBackend &b) { b.setAccountState(demoEmail, QStringLiteral("Evaluation")); },
     HomeContent::Hub,
     {},
     false,
     true,
     QStringLiteral("Evaluation"),
     true},
    {"StateInLowerCaseIsOnlyPublished",
     [](LocalBackend &b) { b.setAccountState(demoEmail, QStringLiteral("evaluation")); },
     HomeContent::Hub,
     {},
     false,
     true,
     QStringLiteral("evaluation")},
    {"OlderVersionThanTheWindowsMinimum",
     [](LocalBackend &b) {
         b.setMinimumVersions(QStringLiteral("1.10.0"), QStringLiteral("1.0.0"), QStringLiteral("1.0.0"));
     },
     HomeContent::Update},
    {"PhoneMinimumsDoNotConcernTheDesktop",
     [](LocalBackend &b) {
         b.setMinimumVersions(QStringLiteral("1.9.0"), QStringLiteral("9.0.0"), QStringLiteral("9.0.0"));
     },
     HomeContent::Hub},
    {"UpdateComesBeforeTheIncompleteProfile",
     [](LocalBackend &b) {
         b.setMinimumVersions(QStringLiteral("2.0.0"), QStringLiteral("1.0.0"), QStringLiteral("1.0.0"));
         b.setProfileComplete(demoEmail, false);
     },
     HomeContent::Update,
     {},
     false,
     true,
     QStringLiteral("Valide"),
     false,
     true},
    {"IncompleteProfile",
     [](LocalBackend &b) { b.setProfileComplete(demoEmail, false); },
     HomeContent::ProfileIncomplete,
     {},
     false,
     true,
     QStringLiteral("Valide"),
     false,
     true},
    {"UnreadableMinimumVersion",
     [](LocalBackend &b) {
         b.setMinimumVersions(QStringLiteral("1.0.0-beta"), QStringLiteral("1.0.0"), QStringLiteral("1.0.0"));
     },
     HomeContent::Error, QStringLiteral("Une erreur est survenue"), true},
    {"ServerError",
     [](LocalBackend &b) { b.setFault("GET", "/appconfiguration/appinfos", Fault::errorKey(500, "internal_error")); },
     HomeContent::Error, QStringLiteral("Une erreur est survenue"), true, false},
    {"AnswerWithoutUserInfo",
     [](LocalBackend &b) {
         b.setFault(
             "GET", "/appconfiguration/appinfos",
             Fault{.status = 200,
                   .body = R"({"dataVersion":12,"offreId":4,"minWindowsVersion":"1.0.0","minIOSVersion":"1.0.0",)"
                           R"("minAndroidVersion":"1.0.0","myAccountInfo":{"bannerDescription":"","state":"Valide",)"
                           R"("expirationDate":null,"profileInfosValidate":true}})"});
     },
     HomeContent::Error, QStringLiteral("Une erreur est survenue"), true, false},
    {"AnswerThatIsNotJson",
     [](LocalBackend &b) {
         b.setFault("GET", "/appconfiguration/appinfos",
                    Fault{.status = 200, .body = "<html>", .contentType = "text/html"});
     },
     HomeContent::Error, QStringLiteral("Une erreur est survenue"), true, false},
    {"TimeOut",
     [](LocalBackend &b) {
         appConstants().setNetworkCallDelay(1);
         b.setFault("GET", "/appconfiguration/appinfos", Fault{.delay = std::chrono::hours(1)});
     },
     HomeContent::Error, QStringLiteral("Veuillez vérifier votre connexion internet"), false, false,
     QStringLiteral("Valide"), false, false, true},
    {"LostConnection",
     [](LocalBackend &b) { b.setFault("GET", "/appconfiguration/appinfos", Fault{.dropConnection = true}); },
     HomeContent::Error, QStringLiteral("Veuillez vérifier votre connexion internet"), false, false},
    {"SignedInElsewhere", [](LocalBackend &b) { b.signIn(demoEmail); }, HomeContent::Error,
     QStringLiteral("Compte ouvert sur un autre appareil"), false, false},
};

INSTANTIATE_TEST_SUITE_P(Answers, HomeStartTest, ::testing::ValuesIn(homeStartCases),
                         [](const ::testing::TestParamInfo<HomeStartCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(HomeTest, LargeMinorVersionIsOlderThanTheNextMajor)
{
    appConstants().setAppVersion(QStringLiteral("1.100.0"));
    backend().setMinimumVersions(QStringLiteral("2.0.0"), QStringLiteral("1.0.0"), QStringLiteral("1.0.0"));
    openHome();
    EXPECT_EQ(viewState->content(), HomeContent::Update);
}

TEST_F(HomeTest, SignedInElsewhereShowsTheDialogAndWipesTheSignIn)
{
    backend().signIn(demoEmail);
    QSignalSpy dialogs(&services->navigation(), &NavigationService::overlayOpened);
    openHome();
    EXPECT_EQ(dialogs.count(), 1);
    EXPECT_FALSE(services->storage().values.contains(QStringLiteral("token")));
}

TEST_F(HomeTest, ReloadAfterAFailureShowsTheHubAndThePanelGoes)
{
    backend().setFault("GET", "/appconfiguration/appinfos", Fault{.status = 500, .body = "{}", .times = 1});
    openHome();
    ASSERT_EQ(viewState->content(), HomeContent::Error);

    viewState->load();
    EXPECT_EQ(viewState->content(), HomeContent::Spinner);
    ASSERT_TRUE(waitFor([this] { return !controller->isLoading(); }));
    EXPECT_EQ(viewState->content(), HomeContent::Hub);
    EXPECT_FALSE(viewState->hasLoadingError());
}

TEST_F(HomeTest, ResetLinkWipesTheSignInAndLeavesOnlyTheIntroScreen)
{
    runTask(locator().get<CacheService>()->writeData(QStringLiteral("{}")));
    for (const char *key : {"isEmailVerified", "localDataVersion", "localOffreId", "localAccountState",
                            "isGestureAlreadySeen", "migrationDataVersion"})
        runTask(services->storage().addData(QString::fromLatin1(key), QStringLiteral("1")));
    backend().setFault("GET", "/appconfiguration/appinfos", Fault::errorKey(500, "internal_error"));
    openHome();
    ASSERT_TRUE(viewState->isLoadingErrorUnexpected());

    viewState->reset();
    ASSERT_TRUE(waitFor([this] { return services->navigation().currentRouteName() == QLatin1String("introScreen"); }));

    EXPECT_EQ(services->navigation().routeNames(), QStringList{QStringLiteral("introScreen")});
    EXPECT_EQ(services->storage().removedKeys, (QStringList{"token", "firstName", "lastName", "email", "isEmailVerified",
                                                            "localDataVersion", "localOffreId", "localAccountState"}));
    EXPECT_EQ(services->storage().values.keys(), (QStringList{"isGestureAlreadySeen", "migrationDataVersion"}));
    EXPECT_FALSE(runTask(locator().get<CacheService>()->isFileExists()));
}

TEST_F(HomeTest, AResetThatTheStoreStopsShowsTheGenericMessage)
{
    backend().setFault("GET", "/appconfiguration/appinfos", Fault::errorKey(500, "internal_error"));
    openHome();
    ASSERT_TRUE(viewState->isLoadingErrorUnexpected());
    ToastService::instance()->hide();
    services->storage().failAll = true;

    viewState->reset();
    ASSERT_TRUE(waitFor([] { return ToastService::instance()->isVisible(); }));
    EXPECT_EQ(ToastService::instance()->message(), QStringLiteral("Une erreur est survenue"));
    EXPECT_EQ(services->navigation().currentRouteName(), QStringLiteral("home"));
    services->storage().failAll = false;
}

TEST_F(HomeTest, BannerIgnoredCollapsesUntilTheNextLoad)
{
    backend().setAccountState(demoEmail, QStringLiteral("Evaluation"));
    openHome();
    ASSERT_TRUE(controller->isBannerShown());
    controller->hideBanner();
    EXPECT_FALSE(controller->isBannerShown());
    openHome();
    EXPECT_TRUE(controller->isBannerShown());
}

TEST_F(HomeTest, ProfileSavedShowsTheHubWithoutANewLoad)
{
    backend().setProfileComplete(demoEmail, false);
    openHome();
    ASSERT_EQ(viewState->content(), HomeContent::ProfileIncomplete);
    const int loads = requestsTo("/appconfiguration/appinfos");

    struct Closing
    {
        const char *label;
        QVariant result;
        HomeContent content;
    };
    for (const Closing &closing :
         {Closing{"notSaved", false, HomeContent::ProfileIncomplete},
          Closing{"noResult", QVariant(), HomeContent::ProfileIncomplete}, Closing{"saved", true, HomeContent::Hub}}) {
        SCOPED_TRACE(closing.label);
        viewState->completeProfile();
        ASSERT_EQ(services->navigation().currentRouteName(), QStringLiteral("myProfileModifyInfos"));
        services->navigation().pop(closing.result);
        if (closing.content == HomeContent::Hub) {
            EXPECT_TRUE(waitFor([&] { return viewState->content() == closing.content; }));
        } else {
            ASSERT_TRUE(testsupport::waitForAnswers());  // the screen must stay as it is
        }
        EXPECT_EQ(viewState->content(), closing.content);
    }
    EXPECT_EQ(requestsTo("/appconfiguration/appinfos"), loads);
}

TEST_F(HomeTest, GreetingFollowsTheFirstNameWithoutALoad)
{
    openHome();
    EXPECT_EQ(viewState->greeting(), QStringLiteral("Bonjour Amina!"));
    const int loads = requestsTo("/appconfiguration/appinfos");
    QSignalSpy changed(viewState.get(), &HomeViewState::changed);

    viewState->openFeature(QStringLiteral("myProfileMain"));
    ASSERT_EQ(services->navigation().currentRouteName(), QStringLiteral("myProfileMain"));
    appConstants().setFirstName(QStringLiteral("  émilie "));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(viewState->greeting(), QStringLiteral("Bonjour Émilie!"));

    // Closing the feature re-notifies nothing: the name did not change again.
    services->navigation().pop();
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(requestsTo("/appconfiguration/appinfos"), loads);
}

TEST_F(HomeTest, UpdateButtonOpensTheProductPage)
{
    const QUrl page(QString::fromUtf8(deployment::productWebPage));
    for (const bool openable : {true, false}) {
        SCOPED_TRACE(openable);
        services->urlLauncher().launchableSchemes = openable ? QStringList{"https"} : QStringList{};
        services->urlLauncher().launched.clear();
        ToastService::instance()->hide();
        const qsizetype asked = services->urlLauncher().asked.size();
        viewState->launchUpdate();
        ASSERT_TRUE(waitFor([&] {
            return services->urlLauncher().asked.size() == asked + 1
                   && services->urlLauncher().launched.size() == (openable ? 1 : 0)
                   && ToastService::instance()->isVisible() == !openable;
        }));
        EXPECT_EQ(services->urlLauncher().asked.last(), page);
        EXPECT_EQ(services->urlLauncher().launched.size(), openable ? 1 : 0);
        EXPECT_EQ(ToastService::instance()->isVisible(), !openable);
        if (!openable) {
            EXPECT_EQ(ToastService::instance()->message(), QStringLiteral("Une erreur est survenue"));
        }
    }
    ToastService::instance()->hide();
}

TEST_F(HomeTest, TodayIsWrittenInFrench)
{
    const QDate today = QDate::currentDate();
    const QStringList months{"janvier", "février", "mars",      "avril",   "mai",      "juin",
                             "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    EXPECT_EQ(viewState->todayText(),
              QStringLiteral("%1 %2 %3").arg(today.day()).arg(months[today.month() - 1]).arg(today.year()));
}

class HomeOnPhoneTest : public HomeTest
{
protected:
    void SetUp() override
    {
        PlatformInfo::setKindForTesting(PlatformKind::phone);
        HomeTest::SetUp();
        services->messaging().token = QStringLiteral("device-token-1");
    }

    void TearDown() override
    {
        HomeTest::TearDown();
        PlatformInfo::setKindForTesting(PlatformKind::desktop);
    }

    QStringList topicCalls()
    {
        return services->messaging().calls.filter(QRegularExpression(QStringLiteral("subscribe ")));
    }
};

TEST_F(HomeOnPhoneTest, UpdateButtonOpensTheStorePageOfThePackage)
{
    PlatformInfo::setPackageNameForTesting(QStringLiteral("dz.kavro.app"));
    const QUrl store(QStringLiteral("market://details?id=dz.kavro.app"));
    for (const bool openable : {true, false}) {
        SCOPED_TRACE(openable);
        services->urlLauncher().launchableSchemes = openable ? QStringList{"market"} : QStringList{};
        services->urlLauncher().launched.clear();
        services->urlLauncher().asked.clear();
        ToastService::instance()->hide();
        viewState->launchUpdate();
        ASSERT_TRUE(waitFor([&] {
            return !services->urlLauncher().asked.isEmpty()
                   && services->urlLauncher().launched.size() == (openable ? 1 : 0)
                   && ToastService::instance()->isVisible() == !openable;
        }));
        EXPECT_EQ(services->urlLauncher().asked.last(), store);
        EXPECT_EQ(services->urlLauncher().launched, openable ? QList<QUrl>{store} : QList<QUrl>{});
        EXPECT_EQ(ToastService::instance()->isVisible(), !openable);
        if (!openable) {
            EXPECT_EQ(ToastService::instance()->message(), QStringLiteral("Une erreur est survenue"));
        }
    }
    ToastService::instance()->hide();
    PlatformInfo::setPackageNameForTesting(QString());
}

TEST_F(HomeOnPhoneTest, AccountStateMovesTheDeviceBetweenTopics)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"Valide", {"unsubscribe Evaluation", "subscribe Valide"}},
        {"Evaluation", {"unsubscribe Valide", "subscribe Evaluation"}},
        {"evaluation", {}},
    };
    for (const auto &[state, topics] : cases) {
        SCOPED_TRACE(state);
        services->messaging().calls.clear();
        backend().setAccountState(demoEmail, QString::fromLatin1(state));
        openHome();
        EXPECT_EQ(topicCalls(), topics);
    }
}

TEST_F(HomeOnPhoneTest, EveryOpeningSendsTheDeviceToken)
{
    openHome();
    EXPECT_TRUE(waitFor([this] { return requestsTo("/notification/setdevicetoken") == 1; }));
    openHome();
    EXPECT_TRUE(waitFor([this] { return requestsTo("/notification/setdevicetoken") == 2; }));
    EXPECT_EQ(backend().deviceTokenOf(demoEmail), QStringLiteral("device-token-1"));
}

TEST_F(HomeOnPhoneTest, PhonesCompareWithTheirOwnMinimum)
{
    backend().setMinimumVersions(QStringLiteral("1.0.0"), QStringLiteral("1.0.0"), QStringLiteral("2.0.0"));
    openHome();
    EXPECT_EQ(viewState->content(), HomeContent::Update);
}

TEST_F(HomeOnPhoneTest, ResetLeavesBothStateTopics)
{
    backend().setFault("GET", "/appconfiguration/appinfos", Fault::errorKey(500, "internal_error"));
    openHome();
    services->messaging().calls.clear();
    viewState->reset();
    ASSERT_TRUE(waitFor([this] { return services->navigation().currentRouteName() == QLatin1String("introScreen"); }));
    EXPECT_TRUE(waitFor([this] { return topicCalls().size() == 2; }));
    EXPECT_EQ(topicCalls(), (QStringList{"unsubscribe Valide", "unsubscribe Evaluation"}));
}

TEST_F(HomeOnPhoneTest, ErrorAnswersAreReportedToTheCrashReporter)
{
    struct Case
    {
        const char *label;
        Fault fault;
        QStringList reasons;
    };
    const Case cases[] = {
        {"json", Fault::errorKey(500, "internal_error"), {R"(Server response : {"errorKey":"internal_error"})"}},
        {"notJson", Fault{.status = 502, .body = "Bad gateway", .contentType = "text/plain"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        services->crashReporter().fatalErrors.clear();
        backend().setFault("GET", "/appconfiguration/appinfos", c.fault);
        openHome();
        EXPECT_EQ(viewState->loadingErrorMessage(), QStringLiteral("Une erreur est survenue"));
        EXPECT_TRUE(viewState->isLoadingErrorUnexpected());
        QStringList reasons;
        for (const RecordingCrashReporter::Report &report : services->crashReporter().fatalErrors) {
            EXPECT_EQ(report.exception, QStringLiteral("Error occurred on app start (Home view)"));
            reasons.append(report.reason);
        }
        EXPECT_EQ(reasons, c.reasons);
    }
}

TEST_F(HomeOnPhoneTest, CrashReportsNameTheUser)
{
    openHome();
    const QString id = backend().context().state()->findByEmail(demoEmail)->id;
    EXPECT_EQ(services->crashReporter().userIdentifier, id);
}

}  // namespace
