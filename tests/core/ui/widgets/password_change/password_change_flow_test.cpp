// The password change's four pages as both routes run them against the local back-end: a page
// moves on once per accepted call, a refused call fills the line of its page, a press while a
// call runs sends nothing, and an e-mail link's code is checked as soon as the screen is up.
#include "backend/state/sample_data.h"
#include "core/service_locator/locator.h"
#include "core/phone/analytics/analytics_service.h"
#include "core/ui/widgets/form_fields/form_field.h"
#include "core/ui/widgets/password_change/password_change_flow.h"
#include "features/authentication/authentication_feature.h"
#include "features/authentication/models/change_password_view_arguments.h"
#include "features/authentication/views/change_password_view_state.h"
#include "features/my_profile/models/my_profile_change_password_view_arguments.h"
#include "features/my_profile/my_profile_feature.h"
#include "features/my_profile/views/my_profile_change_password_view_state.h"
#include "support/backend_fixture.h"
#include "support/signed_in_services.h"
#include "support/test_support.h"

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Built once from the sample data; the same address signs the user in, must appear on the first
// page, and is the key for reading back the code the back-end sent.
const QString demoEmail = QString::fromLatin1(sample::demoEmail);

// One route's state, opened as its screen opens it: by hand, or from an e-mail link's code.
struct FlowRoute
{
    // Printed by PrintTo and used by the suite as the test-name suffix, so it must stay a valid
    // identifier.
    std::string name;
    // Given no code it opens the state as a screen opened by hand; given a link's code it opens it
    // as a screen reached from the e-mail.
    std::function<std::unique_ptr<PasswordChangeFlow>(std::optional<QString> linkCode)> open;
};

// Lets gtest print the route's name in failure messages instead of the struct's bytes.
void PrintTo(const FlowRoute &route, std::ostream *os)
{
    *os << route.name;
}

// Sets the arguments before calling componentComplete, so the state starts with them the way a
// loaded screen would, and hands the state back as a PasswordChangeFlow.
template<typename State>
std::unique_ptr<PasswordChangeFlow> started(const QVariantMap &arguments)
{
    auto state = std::make_unique<State>();
    state->setArguments(arguments);
    state->componentComplete();
    return state;
}

const FlowRoute signInReset{
    "SignInReset", [](std::optional<QString> code) {
        // The flag is true only when no link code is given, and the code itself follows it.
        return started<ChangePasswordViewState>(ChangePasswordViewArguments{demoEmail, !code, code}.toVariantMap());
    }};
const FlowRoute profileChange{"ProfileChange", [](std::optional<QString> code) {
                                  return started<MyProfileChangePasswordViewState>(
                                      MyProfileChangePasswordViewArguments{!code, code}.toVariantMap());
                              }};

}  // namespace

// Each test runs once for each FlowRoute, with a signed-in demo user on a fresh local back-end.
class PasswordChangeFlowTest : public BackendTest, public testing::WithParamInterface<FlowRoute>
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // The services are made after the back-end is up and released before it goes down, which
        // is why they sit in an optional.
        m_services.emplace();
        locator().registerLazySingleton<AnalyticsService>([] { return new AnalyticsService(nullptr); });
        for (const Feature *feature : {&authenticationFeature, &myProfileFeature}) {
            feature->registerServices();
            feature->registerSharedControllers();
            feature->registerRoutes();
        }
        // Signing in comes last, after every feature has registered its services, controllers and
        // routes.
        m_services->signIn(backend(), demoEmail);
    }

    void TearDown() override
    {
        // Reverses SetUp's order so the services never outlive the back-end they talk to.
        m_services.reset();
        BackendTest::TearDown();
    }

    static bool settle(const PasswordChangeFlow &flow)
    {
        // Returns waitFor's result, so a call that never ends fails the caller's assertion instead
        // of hanging.
        return testsupport::waitFor([&] { return !flow.isBusy(); });
    }

    // Presses the page's button and waits for its call, if any, to end.
    static void press(PasswordChangeFlow &flow)
    {
        flow.opPressedAction();
        ASSERT_TRUE(settle(flow));
    }

    // An empty string when the back-end has sent no code to the demo address.
    static QString codeSent() { return backend().lastCodeFor(demoEmail).value_or(QString()); }

private:
    std::optional<testsupport::SignedInServices> m_services;
};

TEST_P(PasswordChangeFlowTest, EachAcceptedCallMovesOnePageAndARefusalFillsItsPageLine)
{
    const std::unique_ptr<PasswordChangeFlow> flow = GetParam().open(std::nullopt);
    EXPECT_EQ(flow->currentPage(), 0);
    EXPECT_EQ(flow->displayedEmail(), demoEmail);

    // Page 0's press asks for a code; the back-end records it for the demo address.
    press(*flow);
    ASSERT_EQ(flow->currentPage(), 1);
    const QString code = codeSent();
    ASSERT_EQ(code.size(), 4);

    // The rule stops a malformed code before any request.
    backend().clearRequests();
    flow->code()->setText(u"12a"_s);
    press(*flow);
    EXPECT_TRUE(flow->code()->hasError());
    EXPECT_TRUE(backend().requests().empty());

    QString wrong = code;
    // Changes only the first digit, so the guess keeps its form but is surely wrong: "3071"
    // becomes "4071", and "9xyz" wraps to "0xyz".
    wrong[0] = code[0] == u'9' ? u'0' : QChar(code[0].unicode() + 1);
    flow->code()->setText(wrong);
    press(*flow);
    EXPECT_EQ(flow->currentPage(), 1);
    // A refused code shows on the page's failure line, not on the field, and the password page's
    // line stays clear.
    EXPECT_FALSE(flow->code()->hasError());
    EXPECT_TRUE(flow->codeFailure()->hasError());
    EXPECT_FALSE(flow->passwordFailure()->hasError());

    flow->code()->setText(code);
    press(*flow);
    ASSERT_EQ(flow->currentPage(), 2);
    EXPECT_FALSE(flow->codeFailure()->hasError());

    flow->password()->setText(u"Nouveau-2025"_s);
    flow->confirmPassword()->setText(u"Nouveau-2026"_s);
    // The two entries differ, so the rule stops them on page 2 and nothing moves on.
    press(*flow);
    EXPECT_EQ(flow->currentPage(), 2);
    EXPECT_TRUE(flow->confirmPassword()->hasError());

    flow->confirmPassword()->setText(u"Nouveau-2025"_s);
    press(*flow);
    EXPECT_EQ(flow->currentPage(), PasswordChangeFlow::successPage);
    // Reads the stored user to prove the new password reached the back-end, not just the page.
    EXPECT_TRUE(backend().context().state()->findByEmail(demoEmail)->password.matches(u"Nouveau-2025"_s));
}

TEST_P(PasswordChangeFlowTest, APressWhileACallRunsSendsNothing)
{
    const std::unique_ptr<PasswordChangeFlow> flow = GetParam().open(std::nullopt);
    backend().clearRequests();
    // No settle here: the first call is still running when the second press comes.
    flow->opPressedAction();
    EXPECT_TRUE(flow->isBusy());
    flow->opPressedAction();
    ASSERT_TRUE(settle(*flow));

    // Only the first press reached the back-end, and it moved the flow exactly one page.
    EXPECT_EQ(backend().requests().size(), 1u);
    EXPECT_EQ(flow->currentPage(), 1);
}

TEST_P(PasswordChangeFlowTest, ALinkCodeIsCheckedAsSoonAsTheScreenIsUp)
{
    // This throwaway flow only gets a code sent; it is destroyed at the end of the statement.
    press(*GetParam().open(std::nullopt));
    const std::unique_ptr<PasswordChangeFlow> flow = GetParam().open(codeSent());
    // The link's code puts the flow straight on the code page with the field already filled.
    EXPECT_EQ(flow->currentPage(), 1);
    EXPECT_EQ(flow->code()->text(), codeSent());

    // No press is made here: the flow checks the code by itself and moves on once the back-end
    // accepts it.
    ASSERT_TRUE(testsupport::waitFor([&] { return flow->currentPage() == 2; }));
    EXPECT_FALSE(flow->codeFailure()->hasError());
}

INSTANTIATE_TEST_SUITE_P(Routes, PasswordChangeFlowTest, testing::Values(signInReset, profileChange),
                         [](const testing::TestParamInfo<FlowRoute> &info) { return info.param.name; });
