// The profile's password-change e-mail link: it opens the change only for the signed-in owner
// of the link's address; anyone else gets a snack bar and stays where they are.
#include "profile_fixture.h"

#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/service_locator/locator.h"
#include "core/phone/links/dynamic_links_service.h"
#include "core/platform/platform_info.h"
#include "features/my_profile/models/my_profile_change_password_view_arguments.h"
#include "support/fake_email_link_source.h"
#include "support/recording_crash_reporter.h"
#include "support/test_support.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;
using testsupport::runTask;

namespace {

const QString linkEmail = u"yasmine+qcm@kavro.test"_s;
// The snack-bar text expected whenever the link is refused.
const QString mustSignIn = u"Vous devez d'abord vous connecter avant de terminer cette action"_s;

QUrl profileResetLink()
{
    QUrlQuery query;
    // The address is percent-encoded before it is added, so its plus sign reaches the query
    // escaped.
    query.addQueryItem(u"email"_s, QString::fromUtf8(QUrl::toPercentEncoding(linkEmail)));
    query.addQueryItem(u"code"_s, u"0427"_s);
    query.addQueryItem(u"screen"_s, u"profile-reset-password"_s);
    QUrl url(u"https://kavro.page.link/verify"_s);
    url.setQuery(query);
    return url;
}

// The sign-in state set up before the link arrives.
enum class Before { signedInThisAddress, signedInOther, signedOut };

struct ProfileLinkCase
{
    std::string name;
    Before before;
    // Whether the link should push the password-change route.
    bool opens;
};

// Makes the test output name a case by its name rather than its bytes.
void PrintTo(const ProfileLinkCase &c, std::ostream *os)
{
    *os << c.name;
}

}  // namespace

class ProfileLinkTest : public ProfileTest, public testing::WithParamInterface<ProfileLinkCase>
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        // E-mail links reach the application on phones only.
        PlatformInfo::setKindForTesting(PlatformKind::phone);
        service = std::make_unique<DynamicLinksService>(&navigation(), locator().get<SnackbarService>(), &links,
                                                        &crashReporter);
        // Keeps the route arguments of the latest push, so the test can compare what the link
        // passed.
        QObject::connect(&navigation(), &NavigationService::routePushed,
                         [this](int, int, const QUrl &, PageKind, const QVariantMap &properties) {
                             pushedArguments = properties.value(u"routeArguments"_s).toMap();
                         });
        // Starting on the home route lets a refused link be checked as leaving the stack
        // unchanged.
        navigation().pushNamed(u"home"_s);
    }

    void TearDown() override
    {
        // The links service holds the navigation and snack bar of the signed-in services, so it
        // goes before they are reset.
        service.reset();
        ProfileTest::TearDown();
    }

    FakeEmailLinkSource links;
    RecordingCrashReporter crashReporter;
    std::unique_ptr<DynamicLinksService> service;
    QVariantMap pushedArguments;
};

TEST_P(ProfileLinkTest, OpensTheChangeForTheSignedInOwnerOnly)
{
    const ProfileLinkCase &c = GetParam();
    // Cleared first, so the signed-out case carries no token from the fixture's own sign-in.
    storage().values.clear();
    if (c.before != Before::signedOut) {
        // The stored e-mail matches the app's address, which is the link's own only in the owner
        // case.
        appConstants().setEmail(c.before == Before::signedInThisAddress ? linkEmail : u"other@kavro.test"_s);
        storage().values = {{"token", "t"}, {"firstName", "Y"}, {"lastName", "L"}, {"email", appConstants().email()}};
    }
    SnackbarService &snackbar = *locator().get<SnackbarService>();
    // Hides any earlier message, so only this link's refusal can show one.
    snackbar.hide();
    // Starts listening before the link is emitted; a link sent earlier would have no listener.
    runTask(service->handleDynamicLinksInBackgroundOrForegroundState());

    emit links.linkReceived(profileResetLink());
    // Gives the queued handling of the link time to run.
    testsupport::spin(std::chrono::milliseconds(10));

    if (c.opens) {
        EXPECT_EQ(navigation().routeNames(), QStringList{"myProfileChangePassword"});
        // The link's code is passed on with the flag set to false.
        EXPECT_EQ(pushedArguments, (MyProfileChangePasswordViewArguments{false, u"0427"_s}.toVariantMap()));
        EXPECT_FALSE(snackbar.isVisible());
    } else {
        EXPECT_EQ(navigation().routeNames(), QStringList{"home"});
        EXPECT_EQ(snackbar.message(), mustSignIn);
    }
}

// Each case's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Links, ProfileLinkTest,
                         testing::Values(ProfileLinkCase{"SignedInOwner", Before::signedInThisAddress, true},
                                         ProfileLinkCase{"AnotherSignedInUser", Before::signedInOther, false},
                                         ProfileLinkCase{"SignedOut", Before::signedOut, false}),
                         [](const testing::TestParamInfo<ProfileLinkCase> &info) { return info.param.name; });
