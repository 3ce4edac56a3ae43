// What the sign-in screens do after their requests: the routes they open, what they keep and
// what a closed screen no longer does. Against the local back-end.
#include "authentication_fixture.h"

#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/ui/widgets/form_fields/form_field.h"
#include "features/authentication/controllers/authentication_controller.h"
#include "features/authentication/models/change_password_view_arguments.h"
#include "features/authentication/models/email_verification_view_arguments.h"
#include "features/authentication/services/authentication_service.h"
#include "features/authentication/views/change_password_view_state.h"
#include "features/authentication/views/email_verification_view_state.h"
#include "features/authentication/views/login_view_state.h"
#include "features/authentication/views/registration_view_state.h"
#include "support/manual_clock.h"
#include "support/test_support.h"

#include <memory>

using testsupport::runTask;

namespace {

const QString registrantEmail = QStringLiteral("yasmine.larbi@kavro.test");
const QString registrantPassword = QStringLiteral("Secret-2024");

void settle(const AuthenticationViewState &state)
{
    EXPECT_TRUE(waitUntil([&] { return !state.isSubmitting(); }));
}

void settle(const PasswordChangeFlow &state)
{
    EXPECT_TRUE(waitUntil([&] { return !state.isBusy(); }));
}

template<typename State>
std::unique_ptr<State> opened(const QVariantMap &arguments)
{
    auto state = std::make_unique<State>();
    state->setArguments(arguments);
    state->componentComplete();
    return state;
}

}  // namespace

class ViewStatesTest : public AuthenticationTest
{
protected:
    // The arguments of the route pushed last.
    QVariantMap lastArguments;

    void SetUp() override
    {
        AuthenticationTest::SetUp();
        QObject::connect(&navigation(), &NavigationService::routePushed,
                         [this](int, int, const QUrl &, PageKind, const QVariantMap &properties) {
                             lastArguments = properties.value(QStringLiteral("routeArguments")).toMap();
                         });
        navigation().pushNamed(QStringLiteral("introScreen"));
    }

    QStringList routes() const { return navigation().routeNames(); }
};

TEST_F(ViewStatesTest, LoginReplacesTheWholeStackByHome)
{
    LoginViewState login;
    login.email()->setText(demoEmail);
    login.password()->setText(demoPassword());
    login.onPressAction();
    settle(login);
    EXPECT_EQ(routes(), QStringList{"home"});
}

TEST_F(ViewStatesTest, SecondPressWhileTheRequestRunsSendsNothing)
{
    backend().setFault("POST", "/authentication", {0, "", "", std::chrono::milliseconds(300)});
    LoginViewState login;
    login.email()->setText(demoEmail);
    login.password()->setText(QStringLiteral("wrong"));
    login.onPressAction();
    login.onPressAction();
    settle(login);
    EXPECT_EQ(backend().requests().size(), 1u);
    EXPECT_EQ(login.requestError()->errorText(), QStringLiteral("Email ou mot de passe incorrect"));
}

TEST_F(ViewStatesTest, ClosedScreenChangesNothingWhenItsRequestEnds)
{
    backend().setFault("POST", "/authentication", {0, "", "", std::chrono::milliseconds(200)});
    auto login = std::make_unique<LoginViewState>();
    login->email()->setText(demoEmail);
    login->password()->setText(demoPassword());
    login->onPressAction();
    login.reset();
    // Signed in all the same (the call finished), but no route was opened.
    EXPECT_TRUE(waitUntil([] { return !appConstants().token().isEmpty(); }));
    ASSERT_TRUE(testsupport::waitForAnswers());
    EXPECT_EQ(routes(), QStringList{"introScreen"});
}

TEST_F(ViewStatesTest, ForgottenPasswordLinkPrefillsOnlyAValidAddress)
{
    LoginViewState login;
    for (const auto &[typed, prefilled] :
         {std::pair{"demo@kavro", ""}, std::pair{"demo@kavro.test", "demo@kavro.test"}}) {
        login.email()->setText(QString::fromLatin1(typed));
        login.openChangePassword();
        EXPECT_EQ(ChangePasswordViewArguments::fromVariantMap(lastArguments),
                  (ChangePasswordViewArguments{QString::fromLatin1(prefilled), true, std::nullopt}));
    }
}

TEST_F(ViewStatesTest, RegistrationOpensTheVerificationWithTheTypedPassword)
{
    RegistrationViewState registration;
    registration.firstName()->setText(QStringLiteral("Yasmine"));
    registration.lastName()->setText(QStringLiteral("Larbi"));
    registration.email()->setText(registrantEmail);
    registration.password()->setText(registrantPassword);
    registration.onPressAction();
    settle(registration);

    EXPECT_EQ(routes(), (QStringList{"introScreen", "emailVerification"}));
    EXPECT_EQ(EmailVerificationViewArguments::fromVariantMap(lastArguments),
              (EmailVerificationViewArguments{registrantEmail, true, registrantPassword, std::nullopt}));
    EXPECT_TRUE(backend().lastCodeFor(registrantEmail).has_value());
}

TEST_F(ViewStatesTest, RegistrationOfAKnownAddressShowsItsLineInsteadOfAMessage)
{
    const struct
    {
        const char *email;
        bool taken;
        bool notConfirmed;
    } cases[] = {{sample::demoEmail, true, false}, {sample::unconfirmedEmail, false, true}};
    RegistrationViewState registration;
    registration.firstName()->setText(QStringLiteral("Yasmine"));
    registration.lastName()->setText(QStringLiteral("Larbi"));
    registration.password()->setText(registrantPassword);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.email);
        registration.email()->setText(QString::fromLatin1(c.email));
        registration.onPressAction();
        settle(registration);
        EXPECT_EQ(registration.isEmailTaken(), c.taken);
        EXPECT_EQ(registration.isEmailNotConfirmed(), c.notConfirmed);
        EXPECT_FALSE(registration.requestError()->hasError());
    }
}

TEST_F(ViewStatesTest, RegistrationLinkToConfirmRequestsACodeAndOpensTheVerificationWithoutPassword)
{
    RegistrationViewState registration;
    registration.email()->setText(QString::fromLatin1(sample::unconfirmedEmail));
    registration.openEmailVerification();
    EXPECT_EQ(EmailVerificationViewArguments::fromVariantMap(lastArguments),
              (EmailVerificationViewArguments{QString::fromLatin1(sample::unconfirmedEmail), true, std::nullopt,
                                              std::nullopt}));
    EXPECT_EQ(controller().state(), ViewState::idle);
    EXPECT_TRUE(
        waitUntil([] { return backend().lastCodeFor(QString::fromLatin1(sample::unconfirmedEmail)).has_value(); }));
}

TEST_F(ViewStatesTest, ConfirmedCodeWithAPasswordSignsInAndForgetsTheRegistrationPassword)
{
    addUnconfirmedAccount(registrantEmail, registrantPassword);
    runTask(service().sendEmail(AuthenticationService::sendEmailPath(registrantEmail, true)));
    appConstants().setRegistrationPassword(registrantPassword);
    appConstants().setRegistrationEmail(registrantEmail);

    auto verification = opened<EmailVerificationViewState>(
        EmailVerificationViewArguments{registrantEmail, true, registrantPassword, std::nullopt}.toVariantMap());
    verification->code()->setText(codeFor(registrantEmail));
    verification->confirmEmail();
    settle(*verification);

    EXPECT_EQ(routes(), QStringList{"home"});
    EXPECT_TRUE(appConstants().registrationPassword().isEmpty());
    EXPECT_EQ(storage().values.value("isEmailVerified"), QStringLiteral("1"));
    EXPECT_EQ(storage().values.value("email"), registrantEmail);
}

TEST_F(ViewStatesTest, LeavingWhileTheAutomaticSignInRunsKeepsWhatItStores)
{
    addUnconfirmedAccount(registrantEmail, registrantPassword);
    runTask(service().sendEmail(AuthenticationService::sendEmailPath(registrantEmail, true)));
    storage().values = {{"email", registrantEmail}, {"isEmailVerified", "0"}};
    // The automatic sign-in's answer is held until the faults are cleared.
    backend().setFault("POST", "/authentication", Fault{.delay = std::chrono::hours(1), .times = 1});
    navigation().pushNamedAndRemoveAll(QStringLiteral("introScreen"));
    navigation().pushNamed(QStringLiteral("registration"));
    navigation().pushNamed(QStringLiteral("emailVerification"));

    auto verification = opened<EmailVerificationViewState>(
        EmailVerificationViewArguments{registrantEmail, true, registrantPassword, std::nullopt}.toVariantMap());
    verification->code()->setText(codeFor(registrantEmail));
    verification->confirmEmail();
    const auto signInStarted = [] {
        for (const LoggedRequest &request : backend().requests()) {
            if (request.path() == "/v1/authentication")
                return true;
        }
        return false;
    };
    ASSERT_TRUE(waitUntil(signInStarted));
    verification->handleBackButtonPress();
    backend().clearFaults();
    settle(*verification);
    ASSERT_TRUE(waitUntil([this] { return routes() == QStringList{"home"}; }));

    EXPECT_EQ(storage().values.value("isEmailVerified"), QStringLiteral("1"));
    EXPECT_EQ(storage().values.value("email"), registrantEmail);
    EXPECT_EQ(storage().values.value("token"), appConstants().token());
    EXPECT_FALSE(appConstants().token().isEmpty());
}

TEST_F(ViewStatesTest, ConfirmedCodeWithoutPasswordOrWithARefusedSignInEndsOnTheIntroScreen)
{
    for (const bool withPassword : {false, true}) {
        SCOPED_TRACE(withPassword);
        backend().reset();
        addUnconfirmedAccount(registrantEmail, registrantPassword);
        runTask(service().sendEmail(AuthenticationService::sendEmailPath(registrantEmail, true)));
        navigation().pushNamed(QStringLiteral("login"));
        const std::optional<QString> password = withPassword
                                                    ? std::optional<QString>(QStringLiteral("not-the-password"))
                                                    : std::nullopt;
        auto verification = opened<EmailVerificationViewState>(
            EmailVerificationViewArguments{registrantEmail, true, password, std::nullopt}.toVariantMap());
        verification->code()->setText(codeFor(registrantEmail));
        verification->confirmEmail();
        settle(*verification);
        EXPECT_EQ(routes(), QStringList{"introScreen"});
        EXPECT_FALSE(verification->requestError()->hasError());
    }
}

TEST_F(ViewStatesTest, LinkCodeIsCheckedRightAfterTheStart)
{
    addUnconfirmedAccount(registrantEmail, registrantPassword);
    runTask(service().sendEmail(AuthenticationService::sendEmailPath(registrantEmail, true)));
    auto verification = opened<EmailVerificationViewState>(
        EmailVerificationViewArguments{registrantEmail, false, std::nullopt, QStringLiteral("0000")}.toVariantMap());
    EXPECT_EQ(verification->code()->text(), QStringLiteral("0000"));
    EXPECT_TRUE(verification->isCodeComplete());
    EXPECT_TRUE(waitUntil([&] { return verification->requestError()->hasError(); }));
    EXPECT_EQ(verification->requestError()->errorText(), QStringLiteral("Code de confirmation erroné"));
}

TEST_F(ViewStatesTest, ResendIsOfferedAfterTheDelayAndClearsTheCode)
{
    addUnconfirmedAccount(registrantEmail, registrantPassword);
    auto verification = std::make_unique<EmailVerificationViewState>();
    verification->setArguments(EmailVerificationViewArguments{registrantEmail, true}.toVariantMap());
    testsupport::ManualClock clock;
    verification->setResendDelay(50);
    verification->componentComplete();
    clock.advance(std::chrono::milliseconds(49));
    EXPECT_FALSE(verification->canResend());
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(verification->canResend());

    verification->showResendButton();
    EXPECT_FALSE(verification->canResend());
    EXPECT_TRUE(verification->isResendShown());
    verification->code()->setText(QStringLiteral("12"));
    verification->requestError()->show(QStringLiteral("x"));
    verification->resendVerificationCode();
    verification->resendVerificationCode();  // taken as one while the first runs
    EXPECT_TRUE(verification->isResending());
    EXPECT_TRUE(verification->code()->text().isEmpty());
    EXPECT_FALSE(verification->requestError()->hasError());
    EXPECT_TRUE(waitUntil([&] { return !verification->isResending(); }));
    EXPECT_FALSE(verification->isResendShown());
    EXPECT_FALSE(verification->canResend());
    EXPECT_EQ(backend().requests().size(), 1u);
    EXPECT_EQ(controller().state(), ViewState::idle);
}

TEST_F(ViewStatesTest, BackFromTheVerificationDeletesTheRegistrationAndLeavesOnce)
{
    for (const bool canGoBack : {true, false}) {
        SCOPED_TRACE(canGoBack);
        navigation().pushNamedAndRemoveAll(QStringLiteral("introScreen"));
        navigation().pushNamed(QStringLiteral("registration"));
        navigation().pushNamed(QStringLiteral("emailVerification"),
                               EmailVerificationViewArguments{registrantEmail, canGoBack}.toVariantMap());
        storage().values = {{"email", registrantEmail}, {"isEmailVerified", "0"}};
        auto verification = opened<EmailVerificationViewState>(
            EmailVerificationViewArguments{registrantEmail, canGoBack}.toVariantMap());
        verification->handleBackButtonPress();
        verification->handleBackButtonPress();
        ASSERT_TRUE(testsupport::waitForAnswers());
        EXPECT_TRUE(storage().values.isEmpty());
        EXPECT_EQ(routes(), canGoBack ? QStringList({"introScreen", "registration"})
                                      : QStringList({"introScreen", "registration", "introScreen"}));
    }
}

TEST_F(ViewStatesTest, BackFromTheVerificationOfAnotherAddressKeepsTheStoredSignIn)
{
    storage().values = {{"token", "t"}, {"firstName", "Amina"}, {"lastName", "Benali"}, {"email", demoEmail}};
    const QMap<QString, QString> stored = storage().values;
    auto verification = opened<EmailVerificationViewState>(
        EmailVerificationViewArguments{registrantEmail, false, std::nullopt, QStringLiteral("1234")}.toVariantMap());
    verification->handleBackButtonPress();
    ASSERT_TRUE(testsupport::waitForAnswers());
    EXPECT_EQ(storage().values, stored);
}

TEST_F(ViewStatesTest, ResetWalksItsFourPagesAndEndsOnTheIntroScreenAlone)
{
    navigation().pushNamed(QStringLiteral("login"));
    navigation().pushNamed(QStringLiteral("changePassword"));
    auto reset = opened<ChangePasswordViewState>(ChangePasswordViewArguments{demoEmail, true}.toVariantMap());
    EXPECT_EQ(reset->email()->text(), demoEmail);

    reset->opPressedAction();
    settle(*reset);
    ASSERT_EQ(reset->currentPage(), 1);
    reset->code()->setText(codeFor(demoEmail));
    reset->opPressedAction();
    settle(*reset);
    ASSERT_EQ(reset->currentPage(), 2);
    reset->password()->setText(registrantPassword);
    reset->confirmPassword()->setText(registrantPassword);
    reset->opPressedAction();
    settle(*reset);
    ASSERT_EQ(reset->currentPage(), 3);
    reset->opPressedAction();

    EXPECT_EQ(routes(), QStringList{"introScreen"});
    EXPECT_TRUE(runTask(service().login(demoEmail, registrantPassword)));
}

TEST_F(ViewStatesTest, ResetOfAnUnconfirmedAddressShowsTheConfirmationLinkInsteadOfAMessage)
{
    auto reset = opened<ChangePasswordViewState>(
        ChangePasswordViewArguments{QString::fromLatin1(sample::unconfirmedEmail), true}.toVariantMap());
    reset->opPressedAction();
    settle(*reset);
    EXPECT_TRUE(reset->isEmailNotConfirmed());
    EXPECT_FALSE(reset->sendEmailError()->hasError());
    EXPECT_EQ(reset->currentPage(), 0);

    // A later press hides the link again before it sends.
    reset->email()->setText(QStringLiteral("nobody@kavro.test"));
    reset->opPressedAction();
    EXPECT_FALSE(reset->isEmailNotConfirmed());
    settle(*reset);
    EXPECT_EQ(reset->sendEmailError()->errorText(), QStringLiteral("Utilisateur non trouvé"));
}

TEST_F(ViewStatesTest, ResetOpenedByALinkChecksItsCodeOnPageOne)
{
    runTask(service().sendEmail(AuthenticationService::sendEmailPath(demoEmail, false)));
    auto reset = opened<ChangePasswordViewState>(
        ChangePasswordViewArguments{demoEmail, false, codeFor(demoEmail)}.toVariantMap());
    EXPECT_EQ(reset->currentPage(), 1);
    EXPECT_TRUE(waitUntil([&] { return reset->currentPage() == 2; }));

    reset->handleBackButtonPress();
    EXPECT_EQ(routes(), QStringList{"introScreen"});
}
