// E-mail links as a phone receives them: which links count, which sign-in screen each one opens
// with which arguments, and the snack bars. The profile's own link is tested with the profile.
#include "authentication_fixture.h"

#include "core/constants/app_constants.h"
#include "core/navigation/navigation_router.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/phone/links/dynamic_links_service.h"
#include "core/service_locator/locator.h"
#include "features/authentication/models/change_password_view_arguments.h"
#include "features/authentication/models/email_verification_view_arguments.h"
#include "support/fake_email_link_source.h"
#include "support/recording_crash_reporter.h"
#include "support/test_support.h"

#include <QUrlQuery>

using testsupport::runTask;

namespace {

// The '+' in the address checks that the link's query keeps it as '+', not as a space.
const QString linkEmail = QStringLiteral("yasmine+qcm@kavro.test");
// Snack bar text expected when a valid link is what launched the app.
const QString tapAgain = QStringLiteral(
    "L'application était fermée, cliquez de nouveau sur le lien pour vérifier l'email");

// Each value is percent-encoded before it is added, so '+' travels as %2B in the query and decodes
// back to '+' in the service.
QUrl emailLink(std::initializer_list<std::pair<const char *, QString>> parameters)
{
    QUrlQuery query;
    for (const auto &[name, value] : parameters)
        query.addQueryItem(QString::fromLatin1(name), QString::fromUtf8(QUrl::toPercentEncoding(value)));
    QUrl url(QStringLiteral("https://kavro.page.link/verify"));
    url.setQuery(query);
    return url;
}

// The defaults build a valid link: an address with '+' and a four-digit code.
QUrl emailLink(const QString &screen, const QString &email = linkEmail, const QString &code = QStringLiteral("0427"))
{
    return emailLink({{"email", email}, {"code", code}, {"screen", screen}});
}

// State before the link arrives: none, a registration of the link's own address in this run, a
// registration of another address, or a stored sign-in of another address.
enum class Before { nothing, registeredThisAddress, registeredAnotherAddress, signedInOther };

struct LinkCase
{
    std::string name;
    QUrl link;
    Before before;
    // The only route afterwards and its arguments; empty when the link opens nothing.
    QString route;
    QVariantMap arguments{};
    QString snackbar{};
};

void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

QVariantMap verification(std::optional<QString> password)
{
    // The verification screen's expected arguments: the link's address, false, the password when
    // one is known, and the link's code "0427".
    return EmailVerificationViewArguments{linkEmail, false, password, QStringLiteral("0427")}.toVariantMap();
}

// The reset screen gets the link's address, false, and the same code.
const QVariantMap reset = ChangePasswordViewArguments{linkEmail, false, QStringLiteral("0427")}.toVariantMap();

}  // namespace

class DynamicLinksServiceTest : public AuthenticationTest
{
protected:
    void SetUp() override
    {
        AuthenticationTest::SetUp();
        // phone() runs first so the link service is built against the phone-configured services.
        phone();
        // The snack bar is registered in the locator, so the service and snackbar() below share
        // one instance.
        locator().registerLazySingleton<SnackbarService>([] { return new SnackbarService(nullptr); });
        service = std::make_unique<DynamicLinksService>(&navigation(), locator().get<SnackbarService>(), &links,
                                                        &crashReporter);
        QObject::connect(&navigation(), &NavigationService::routePushed,
                         [this](int, int, const QUrl &, PageKind, const QVariantMap &properties) {
                             pushedArguments = properties.value(QStringLiteral("routeArguments")).toMap();
                         });
        // home is pushed first, so a link that opens nothing leaves exactly ["home"] on the stack.
        navigation().pushNamed(QStringLiteral("home"));
    }

    void TearDown() override
    {
        // The service is destroyed before the base fixture tears down the navigation it points to.
        service.reset();
        AuthenticationTest::TearDown();
    }

    SnackbarService &snackbar() { return *locator().get<SnackbarService>(); }

    void arrange(Before before)
    {
        const QString other = QStringLiteral("other@kavro.test");
        switch (before) {
        case Before::nothing:
            break;
        case Before::registeredThisAddress:
        case Before::registeredAnotherAddress:
            // Both registration cases keep a password in memory. Only the address differs from the
            // link's.
            appConstants().setRegistrationEmail(before == Before::registeredThisAddress ? linkEmail : other);
            appConstants().setRegistrationPassword(QStringLiteral("Secret-2024"));
            break;
        case Before::signedInOther:
            appConstants().setEmail(other);
            // Storage mirrors a complete sign-in of the other address, with its email taken from
            // appConstants.
            storage().values = {{"token", "t"},
                                {"firstName", "Y"},
                                {"lastName", "L"},
                                {"email", appConstants().email()}};
            break;
        }
    }

    FakeEmailLinkSource links;
    RecordingCrashReporter crashReporter;
    std::unique_ptr<DynamicLinksService> service;
    QVariantMap pushedArguments;
};

class DynamicLinksTableTest : public DynamicLinksServiceTest, public testing::WithParamInterface<LinkCase>
{};

TEST_P(DynamicLinksTableTest, OpensTheScreenOfAValidLinkOnly)
{
    const LinkCase &c = GetParam();
    arrange(c.before);
    // Listening starts before the link is emitted. Otherwise linkReceived would reach no handler.
    runTask(service->handleDynamicLinksInBackgroundOrForegroundState());

    emit links.linkReceived(c.link);
    if (!c.route.isEmpty()) {
        ASSERT_TRUE(testsupport::waitFor([&] { return navigation().currentRouteName() == c.route; }));
    }
    // Events are drained in every case, so a link that should open nothing has had its chance to
    // act before the checks.
    testsupport::drainEvents();

    if (c.route.isEmpty()) {
        EXPECT_EQ(navigation().routeNames(), QStringList{"home"});
    } else {
        // The opened screen replaces home instead of stacking on it, so the stack holds that one
        // route only.
        EXPECT_EQ(navigation().routeNames(), QStringList{c.route});
        // A screen that is not built in yet shows the "No route" page, which takes no arguments.
        if (NavigationRouter::generateRoute(c.route).isDefined) {
            EXPECT_EQ(pushedArguments, c.arguments);
        }
    }
    // An empty snackbar field means the snack bar must stay hidden with an empty message.
    EXPECT_EQ(snackbar().isVisible(), !c.snackbar.isEmpty());
    EXPECT_EQ(snackbar().message(), c.snackbar);
}

// Only a registration screen of the address registered in this run keeps its password. A code must
// be exactly four digits, the address must be valid, and the screen name must match exactly,
// including its case.
INSTANTIATE_TEST_SUITE_P(
    Links, DynamicLinksTableTest,
    testing::Values(LinkCase{"RegistrationOfThisRunKeepsItsPassword", emailLink("registration"),
                             Before::registeredThisAddress, "emailVerification",
                             verification(QStringLiteral("Secret-2024"))},
                    LinkCase{"RegistrationOfAnotherAddressGetsNoPassword", emailLink("registration"),
                             Before::registeredAnotherAddress, "emailVerification", verification(std::nullopt)},
                    LinkCase{"RegistrationAfterARestartGetsNoPassword", emailLink("registration"), Before::nothing,
                             "emailVerification", verification(std::nullopt)},
                    LinkCase{"RegistrationWhileSignedIn", emailLink("registration"), Before::signedInOther,
                             "emailVerification", verification(std::nullopt)},
                    LinkCase{"ResetPassword", emailLink("reset-password"), Before::nothing, "changePassword", reset},
                    LinkCase{"CodeWithALetter", emailLink("reset-password", linkEmail, "04a7"), Before::nothing, ""},
                    LinkCase{"CodeOfFiveDigits", emailLink("reset-password", linkEmail, "04271"), Before::nothing, ""},
                    LinkCase{"EmptyEmail", emailLink("reset-password", ""), Before::nothing, ""},
                    LinkCase{"InvalidEmail", emailLink("reset-password", "yasmine@kavro"), Before::nothing, ""},
                    LinkCase{"MissingScreen", emailLink({{"email", linkEmail}, {"code", "0427"}}), Before::nothing, ""},
                    LinkCase{"ScreenInOtherCase", emailLink("Reset-password"), Before::nothing, ""},
                    LinkCase{"UnknownScreen", emailLink("profile"), Before::nothing, ""}),
    [](const testing::TestParamInfo<LinkCase> &info) { return info.param.name; });

TEST_F(DynamicLinksServiceTest, ValidLaunchLinkOnlyAsksToTapItAgain)
{
    const struct
    {
        std::optional<QUrl> launchLink;
        QString snackbar;
    } cases[] = {{std::nullopt, ""}, {emailLink("reset-password", "bad"), ""}, {emailLink("reset-password"), tapAgain}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.launchLink.value_or(QUrl()).toString().toStdString());
        snackbar().hide();
        links.launchLink = c.launchLink;
        runTask(service->handleDynamicLinksInTerminatedState());
        EXPECT_EQ(snackbar().message(), c.snackbar);
        EXPECT_EQ(navigation().routeNames(), QStringList{"home"});
    }
}

TEST_F(DynamicLinksServiceTest, BrokenLinkIsReportedAndLaterLinksStillCount)
{
    runTask(service->handleDynamicLinksInBackgroundOrForegroundState());
    // Calling twice must register the handlers only once, so one link gives exactly one push
    // (depth 1).
    runTask(service->handleDynamicLinksInBackgroundOrForegroundState());  // registered once

    // The error is reported as fatal with a fixed reason, and the link sent afterwards still opens
    // the reset screen.
    emit links.linkError(QStringLiteral("malformed link"));
    emit links.linkReceived(emailLink("reset-password"));

    ASSERT_EQ(crashReporter.fatalErrors.size(), 1);
    EXPECT_EQ(crashReporter.fatalErrors[0].reason, QStringLiteral("Dynamic links background or foreground state error"));
    EXPECT_EQ(navigation().routeNames(), QStringList{"changePassword"});
    EXPECT_EQ(navigation().depth(), 1);
}
