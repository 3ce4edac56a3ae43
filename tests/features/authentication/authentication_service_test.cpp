// AuthenticationService against the local back-end: each call's success with what it stores,
// each error key to its message, and the special cases of the sign-in road.
#include "authentication_fixture.h"

#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/services/cache_service.h"
#include "features/authentication/models/email_verification_view_arguments.h"
#include "features/authentication/services/authentication_service.h"
#include "support/test_support.h"

#include <functional>

using testsupport::runTask;

namespace {

const QString newEmail = QStringLiteral("amina.benali@univ-alger.dz");
const QString newPassword = QStringLiteral("Secret-2024");

Failure failureOf(QCoro::Task<bool> task)
{
    try {
        runTask(std::move(task));
    } catch (const Failure &failure) {
        return failure;
    }
    ADD_FAILURE() << "the call succeeded";
    return {};
}

}  // namespace

class AuthenticationServiceTest : public AuthenticationTest
{};

// Storage gets an isEmailVerified of "1" beforehand, and the checks below look only at the four
// sign-in keys, the cache file and the password.
TEST_F(AuthenticationServiceTest, LoginStoresTheSignInUnderTheTypedAddressAndDeletesTheModuleCache)
{
    // A module cache is written first so the test can show that a successful login removes it, as
    // isFileExists checks after the call.
    runTask(cache().writeData(QStringLiteral("{}")));
    storage().values.insert(QStringLiteral("isEmailVerified"), QStringLiteral("1"));

    // The back-end finds the account whatever the case; the address kept is the typed one.
    const QString typed = QStringLiteral("Demo@Kavro.test");
    // The address is typed in mixed case, the back-end still accepts it, and the checks below
    // expect this exact casing both in appConstants and in storage, not the back-end's own
    // spelling.
    EXPECT_TRUE(runTask(service().login(typed, demoPassword())));

    EXPECT_FALSE(runTask(cache().isFileExists()));
    EXPECT_FALSE(appConstants().token().isEmpty());
    EXPECT_EQ(appConstants().firstName(), QStringLiteral("Amina"));
    EXPECT_EQ(appConstants().lastName(), QStringLiteral("Benali"));
    EXPECT_EQ(appConstants().email(), typed);
    // Each of the four stored keys must equal its in-memory counterpart, so storage and
    // appConstants describe one and the same sign-in.
    EXPECT_EQ(storage().values.value("token"), appConstants().token());
    EXPECT_EQ(storage().values.value("firstName"), appConstants().firstName());
    EXPECT_EQ(storage().values.value("lastName"), appConstants().lastName());
    EXPECT_EQ(storage().values.value("email"), typed);
    // Passwords are never stored.
    for (const QString &value : std::as_const(storage().values))
        EXPECT_NE(value, demoPassword());
}

// failWritesAfter makes the in-memory store fail its writes after a given count, so the login
// breaks part-way through saving.
TEST_F(AuthenticationServiceTest, AStoreErrorLeavesNeitherHalfOfTheSignIn)
{
    // With 0 the very first write fails; with 2, two writes succeed before the error. Either way
    // no key may remain and memory must keep its earlier values.
    for (const int writesBeforeTheError : {0, 2}) {
        SCOPED_TRACE(writesBeforeTheError);
        storage().values.clear();
        storage().failWritesAfter = writesBeforeTheError;
        // A known token and an empty first name are set before the call, so the checks can tell
        // that a failed login left memory untouched rather than half-updated.
        appConstants().setToken(QStringLiteral("avant"));
        appConstants().setFirstName(QString());

        // A storage error surfaces as the generic failure, not as a refusal carrying a back-end
        // key.
        EXPECT_EQ(failureOf(service().login(QString::fromLatin1(sample::demoEmail), demoPassword())),
                  Failure{Failures::generic});
        EXPECT_EQ(appConstants().token(), QStringLiteral("avant"));
        EXPECT_TRUE(appConstants().firstName().isEmpty());
        for (const char *key : {"token", "firstName", "lastName", "email"})
            EXPECT_FALSE(storage().values.contains(QString::fromLatin1(key))) << key;
    }
    // failWritesAfter goes back to -1 after the loop, so the write error does not outlast the two
    // turns.
    storage().failWritesAfter = -1;
}

TEST_F(AuthenticationServiceTest, SignInAndSignUpAreLoggedOnPhonesOnly)
{
    // Before phone() the analytics service has no client, so a successful login records nothing.
    runTask(service().login(demoEmail, demoPassword()));
    EXPECT_TRUE(analyticsClient.events.isEmpty());

    // phone() rebuilds the services with the recording client, so each of the next two calls logs
    // exactly one event, in call order.
    phone();
    runTask(service().login(demoEmail, demoPassword()));
    runTask(service().registerUser(QStringLiteral("Yasmine"), QStringLiteral("Larbi"), newEmail, newPassword));
    const QVariantMap byEmail{{QStringLiteral("method"), QStringLiteral("email")}};
    // ASSERT rather than EXPECT: the indexing of [0] and [1] below must not run on a shorter list.
    ASSERT_EQ(analyticsClient.events.size(), 2);
    EXPECT_EQ(analyticsClient.events[0].name, QStringLiteral("login"));
    EXPECT_EQ(analyticsClient.events[0].parameters, byEmail);
    EXPECT_EQ(analyticsClient.events[1].name, QStringLiteral("sign_up"));
    EXPECT_EQ(analyticsClient.events[1].parameters, byEmail);
}

TEST_F(AuthenticationServiceTest, LoginAnswerWithoutNamesFailsAfterTheCacheWasDeletedAndStoresNothing)
{
    runTask(cache().writeData(QStringLiteral("{}")));
    // The fault answers 200 with a token and a first name but no lastName. The service must treat
    // the whole answer as unreadable instead of storing the parts it got.
    backend().setFault("POST", "/authentication", {200, R"({"token":"t","firstName":"A"})"});

    // The cache is already gone when the answer is found unreadable, yet storage stays empty and
    // no token reaches memory.
    EXPECT_EQ(failureOf(service().login(demoEmail, demoPassword())), Failure::unreadableAnswer());
    EXPECT_FALSE(runTask(cache().isFileExists()));
    EXPECT_TRUE(storage().values.isEmpty());
    EXPECT_TRUE(appConstants().token().isEmpty());
}

TEST_F(AuthenticationServiceTest, LoginOfAnUnconfirmedAddressRequestsACodeAndOpensTheVerification)
{
    // addUnconfirmedAccount leaves the address as a registration would, so the back-end answers
    // the login with its unconfirmed-address key.
    addUnconfirmedAccount(newEmail, newPassword);
    QVariantMap arguments;
    // Records the routeArguments of every pushed route. Only one push is expected, so the last
    // value is the verification screen's.
    QObject::connect(&navigation(), &NavigationService::routePushed,
                     [&arguments](int, int, const QUrl &, PageKind, const QVariantMap &properties) {
                         arguments = properties.value(QStringLiteral("routeArguments")).toMap();
                     });

    // The failure still reaches the caller with its message, even though the service also
    // navigates.
    EXPECT_EQ(failureOf(service().login(newEmail, newPassword)).message, QStringLiteral("Email non confirmé"));

    EXPECT_EQ(navigation().routeNames(), QStringList{QStringLiteral("emailVerification")});
    // The verification screen receives the address and the password typed at login, and no code
    // yet, since none has been sent.
    EXPECT_EQ(EmailVerificationViewArguments::fromVariantMap(arguments),
              (EmailVerificationViewArguments{newEmail, true, newPassword, std::nullopt}));
    // Nothing is stored for an unconfirmed sign-in: no token, no names, no address.
    EXPECT_TRUE(storage().values.isEmpty());
    // The code request was started, not awaited: let it arrive.
    EXPECT_TRUE(waitUntil([&] { return backend().lastCodeFor(newEmail).has_value(); }));
    const auto requests = backend().requests();
    ASSERT_FALSE(requests.empty());
    // The last request asks for a confirmation e-mail. The address stays one path segment, and its
    // '@' is not percent-encoded.
    EXPECT_EQ(requests.back().path(), "/v1/confirmationemail/amina.benali@univ-alger.dz/sendemail");
}

TEST_F(AuthenticationServiceTest, SamePasswordAfterAResetCodeIsRefused)
{
    // sendEmailPath(email, false) gives the reset-password path (the error table below targets
    // /resetpassword/{email}/sendemail with false). codeFor then reads the code the back-end
    // e-mailed.
    runTask(service().sendEmail(AuthenticationService::sendEmailPath(demoEmail, false)));
    // The new password equals the current one, so the back-end refuses with Same_Password, and the
    // service passes on both the key and its French message.
    EXPECT_EQ(failureOf(service().resetPassword(demoPassword(), codeFor(demoEmail), demoEmail, demoPassword())),
              Failure::refused(QStringLiteral("Same_Password"),
                               QStringLiteral("Vous avez entré votre ancien mot de passe, essayez-en un nouveau")));
}

TEST_F(AuthenticationServiceTest, RegisterStoresOnlyTheUnconfirmedAddressAndKeepsThePasswordInMemory)
{
    EXPECT_TRUE(
        runTask(service().registerUser(QStringLiteral("Yasmine"), QStringLiteral("Larbi"), newEmail, newPassword)));

    // Only the address and isEmailVerified "0" are stored. There is no token or names until the
    // address is confirmed and a login succeeds.
    EXPECT_EQ(storage().values, (QMap<QString, QString>{{"email", newEmail}, {"isEmailVerified", "0"}}));
    // The registration password lives only in appConstants, which is what later lets a
    // verification screen show it for the address registered in this run.
    EXPECT_EQ(appConstants().registrationPassword(), newPassword);
    EXPECT_EQ(appConstants().registrationEmail(), newEmail);
    EXPECT_TRUE(appConstants().token().isEmpty());
}

TEST_F(AuthenticationServiceTest, ConfirmationCodeMarksTheAddressVerified)
{
    addUnconfirmedAccount(newEmail, newPassword);
    // true selects the confirmation path. The code it sends is read back with codeFor on the next
    // line.
    EXPECT_TRUE(runTask(service().sendEmail(AuthenticationService::sendEmailPath(newEmail, true))));

    // Confirming sets isEmailVerified to "1". Login with the registration password then succeeds
    // instead of failing as unconfirmed.
    EXPECT_TRUE(runTask(service().confirmEmail(codeFor(newEmail), newEmail, true)));
    EXPECT_EQ(storage().values.value("isEmailVerified"), QStringLiteral("1"));
    EXPECT_TRUE(runTask(service().login(newEmail, newPassword)));
}

TEST_F(AuthenticationServiceTest, ResetCodeAndNewPasswordWriteNothingAndChangeThePassword)
{
    EXPECT_TRUE(runTask(service().sendEmail(AuthenticationService::sendEmailPath(demoEmail, false))));
    // One code serves both steps: confirmEmail with false checks it as a reset code, then
    // resetPassword sends it again as the token.
    const QString code = codeFor(demoEmail);

    EXPECT_TRUE(runTask(service().confirmEmail(code, demoEmail, false)));
    EXPECT_TRUE(runTask(service().resetPassword(newPassword, code, demoEmail, newPassword)));

    // Neither the code check nor the reset writes to storage. The proof that the password changed
    // is the login with newPassword.
    EXPECT_TRUE(storage().values.isEmpty());
    EXPECT_TRUE(runTask(service().login(demoEmail, newPassword)));
}

TEST_F(AuthenticationServiceTest, ResetBodyKeepsItsKeyOrder)
{
    runTask(service().sendEmail(AuthenticationService::sendEmailPath(demoEmail, false)));
    const QString code = codeFor(demoEmail);
    runTask(service().resetPassword(newPassword, code, demoEmail, newPassword));

    const auto requests = backend().requests();
    ASSERT_FALSE(requests.empty());
    // The comparison is on the raw string, so the key order password, confirmPassword, email,
    // token is part of the contract. The same password fills both of the first two keys.
    EXPECT_EQ(requests.back().body,
              QStringLiteral(R"({"password":"%1","confirmPassword":"%1","email":"%2","token":"%3"})")
                  .arg(newPassword, demoEmail, code)
                  .toStdString());
}

TEST_F(AuthenticationServiceTest, SignInCallsSendContentTypeAndXKeyOnlyEvenWithoutBody)
{
    // A leftover token in memory must not be attached to a sign-in call, as the Authorization
    // check below shows.
    appConstants().setToken(QStringLiteral("stale-token"));
    runTask(service().sendEmail(AuthenticationService::sendEmailPath(demoEmail, false)));

    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    // A call with no body still declares JSON as its content type and carries X-Key.
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    EXPECT_TRUE(requests[0].header("X-Key").has_value());
    EXPECT_FALSE(requests[0].header("Authorization").has_value());
}

TEST_F(AuthenticationServiceTest, AddressWithPlusOrSlashTravelsAsOnePathSegment)
{
    // Each address goes through a send and a confirmation, which succeed only if '+' and '/' reach
    // the back-end inside one path segment.
    for (const QString &email : {QStringLiteral("a+qcm@kavro.test"), QStringLiteral("a/b@kavro.test")}) {
        SCOPED_TRACE(email.toStdString());
        // Requests are cleared on each turn, so after the loop only the second address's two
        // requests remain, which the size check of 2 relies on.
        backend().clearRequests();
        addUnconfirmedAccount(email, newPassword);
        EXPECT_TRUE(runTask(service().sendEmail(AuthenticationService::sendEmailPath(email, true))));
        EXPECT_TRUE(runTask(service().confirmEmail(codeFor(email), email, true)));
    }
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 2u);
    // '/' travels as %2F. For the '+' address, only the success of its two calls is checked.
    EXPECT_EQ(requests[0].path(), "/v1/confirmationemail/a%2Fb@kavro.test/sendemail");
    EXPECT_EQ(requests[1].path(), "/v1/confirmationemail/a%2Fb@kavro.test");
}

TEST_F(AuthenticationServiceTest, UnauthorizedAnswerOpensNoDialogAndWipesNothing)
{
    // A full sign-in is seeded, so the test can show that neither 401 answer wipes any of it or
    // pushes a route (depth stays 0).
    storage().values = {{"token", "t"}, {"firstName", "A"}, {"lastName", "B"}, {"email", "x@kavro.test"}};
    const QMap<QString, QString> stored = storage().values;

    // A wrong password is answered 401, as is a barred account.
    EXPECT_EQ(failureOf(service().login(demoEmail, QStringLiteral("wrong-password"))),
              Failure::refused(QStringLiteral("email_or_password_incorrect"),
                               QStringLiteral("Email ou mot de passe incorrect")));
    EXPECT_EQ(failureOf(service().login(QString::fromLatin1(sample::barredEmail), demoPassword())),
              Failure::refused(QStringLiteral("user_unauthorised"), QStringLiteral("Utilisateur non autorisé")));

    EXPECT_EQ(storage().values, stored);
    EXPECT_EQ(navigation().depth(), 0);
}

TEST_F(AuthenticationServiceTest, RemovingTheRegistrationDeletesItsFourKeysButKeepsTheLastName)
{
    // The stored address matches the one passed, so the removal applies. lastName is not one of
    // the keys it removes.
    storage().values = {{"email", newEmail},
                        {"token", "t"},
                        {"firstName", "A"},
                        {"lastName", "B"},
                        {"isEmailVerified", "0"}};
    runTask(service().removeRegistrationInfosFromStorage(newEmail));
    // removedKeys records the order of removals: email, token, firstName, then isEmailVerified.
    EXPECT_EQ(storage().removedKeys, QStringList({"email", "token", "firstName", "isEmailVerified"}));
    EXPECT_EQ(storage().values, (QMap<QString, QString>{{"lastName", "B"}}));
}

TEST_F(AuthenticationServiceTest, RemovingTheRegistrationOfAnotherAddressKeepsTheStoredSignIn)
{
    // The stored address differs from the one passed, so removeRegistrationInfosFromStorage must
    // leave every stored key as it is.
    storage().values = {{"email", demoEmail}, {"token", "t"}, {"firstName", "A"}, {"lastName", "B"}};
    const QMap<QString, QString> stored = storage().values;
    runTask(service().removeRegistrationInfosFromStorage(newEmail));
    EXPECT_EQ(storage().values, stored);
}

// --- Every error answer to its message ---------------------------------------------------

struct ErrorCase
{
    std::string name;
    // Optional set-up of the back-end before the call. It is left empty ({}) when the sample
    // accounts already give the wanted answer.
    std::function<void(LocalBackend &)> arrange;
    // Builds the call's task from the fixture's service, so each run gets a fresh task.
    std::function<QCoro::Task<bool>(AuthenticationService &)> call;
    QString message;
};

// gtest prints only the case's name in failures, since the other fields are functions.
void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

class AuthenticationServiceErrorTest : public AuthenticationTest, public testing::WithParamInterface<ErrorCase>
{};

TEST_P(AuthenticationServiceErrorTest, GivesTheMessageOfTheAnswer)
{
    const ErrorCase &c = GetParam();
    // An empty std::function would throw bad_function_call if called, hence the check before
    // arrange.
    if (c.arrange)
        c.arrange(backend());
    const Failure failure = failureOf(c.call(service()));
    EXPECT_EQ(failure.message, c.message);
    // Every message in the table comes from an ordinary failure. Even the wrong password, which
    // the back-end answers with 401, must not be flagged unauthorized or unexpected.
    EXPECT_FALSE(failure.isUnauthorized || failure.isUnexpected);
}

namespace {

const QString deleted = QString::fromLatin1(sample::deletedEmail);
const QString barred = QString::fromLatin1(sample::barredEmail);
const QString unconfirmed = QString::fromLatin1(sample::unconfirmedEmail);
const QString sendGeneric = QStringLiteral("Une erreur est survenue lors de l'envoi de l'email");

// Each helper below copies its arguments into a lambda. The table keeps these lambdas and calls
// them later, once per test run.
auto login(QString email, QString password = demoPassword())
{
    return [=](AuthenticationService &s) { return s.login(email, password); };
}
auto registerUser(QString email, QString password = newPassword)
{
    return [=](AuthenticationService &s) {
        return s.registerUser(QStringLiteral("Yasmine"), QStringLiteral("Larbi"), email, password);
    };
}
auto sendEmail(QString email, bool isConfirmation)
{
    return [=](AuthenticationService &s) {
        return s.sendEmail(AuthenticationService::sendEmailPath(email, isConfirmation));
    };
}
// The default code "0000" is typed in the cases that do not read a code from the back-end.
auto confirmEmail(QString email, bool isConfirmation, QString code = QStringLiteral("0000"))
{
    return [=](AuthenticationService &s) { return s.confirmEmail(code, email, isConfirmation); };
}
auto resetPassword(QString email, QString password = newPassword)
{
    return [=](AuthenticationService &s) { return s.resetPassword(password, QStringLiteral("0000"), email, password); };
}
// The fault targets POST on a back-end route pattern, with {email} standing for the address
// segment.
auto fault(std::string path, Fault f)
{
    return [path = std::move(path), f](LocalBackend &b) { b.setFault("POST", path, f); };
}
// The reset codes are sent through the back-end's context, not through the service, so only the
// tested call goes through the client. The demo account must exist, since findByEmail's result is
// dereferenced.
void sendResetCodes(LocalBackend &b, int times)
{
    const QString account = b.context().state()->findByEmail(demoEmail)->id;
    for (int i = 0; i < times; ++i)
        b.context().sendCode(account, CodePurpose::passwordReset);
}
// The back-end's limit of code e-mails is reached.
void exhaustCodeRequests(LocalBackend &b)
{
    // After five codes sent beforehand, the service's own send is refused with the message about
    // repeated verification requests.
    sendResetCodes(b, 5);
}
// A reset code that expired before it was used.
void expiredResetCode(LocalBackend &b)
{
    // One reset code is sent, then every code for the address is expired, so confirming gives the
    // expired message instead of the wrong-code one.
    sendResetCodes(b, 1);
    b.expireCodes(demoEmail);
}
// The back-end never answers (until the client hangs up): the whole-exchange limit ends the call.
void slowLogin(LocalBackend &b)
{
    appConstants().setNetworkCallDelay(1);
    // The fault delays the answer by an hour, so the client gives up first and the case ends with
    // the no-connection message.
    b.setFault("POST", "/authentication", {0, "", "", std::chrono::hours(1)});
}

}  // namespace

// Unknown keys fall back per call: login, registration, confirmation and reset give
// Failures::generic, while a send with an unknown key gives the send-specific sendGeneric. A
// non-JSON send answer still gives Failures::generic.
INSTANTIATE_TEST_SUITE_P(
    Calls, AuthenticationServiceErrorTest,
    testing::Values(
        ErrorCase{"LoginWrongPassword", {}, login(demoEmail, "wrong"), "Email ou mot de passe incorrect"},
        ErrorCase{"LoginUnknownAddress", {}, login("nobody@kavro.test"), "Email ou mot de passe incorrect"},
        ErrorCase{"LoginUnconfirmed", {}, login(unconfirmed), "Email non confirmé"},
        ErrorCase{"LoginBarred", {}, login(barred), "Utilisateur non autorisé"},
        ErrorCase{"LoginDeleted", {}, login(deleted), "Compte supprimé"},
        ErrorCase{"LoginOtherKey", fault("/authentication", Fault::errorKey(400, "whatever")), login(demoEmail),
                  Failures::generic},
        ErrorCase{"LoginNotJson", fault("/authentication", {500, "<html>oops</html>", "text/html"}), login(demoEmail),
                  Failures::generic},
        ErrorCase{"LoginTimeOut", slowLogin, login(demoEmail), Failures::noConnection},
        ErrorCase{"RegisterTaken", {}, registerUser(demoEmail), "Email existe déjà"},
        ErrorCase{"RegisterTakenUnconfirmed", {}, registerUser(unconfirmed), "Email non confirmé"},
        ErrorCase{"RegisterRefusedBody", {}, registerUser(newEmail, "short"), Failures::generic},
        ErrorCase{"SendSpam", exhaustCodeRequests, sendEmail(demoEmail, false),
                  "Vous avez envoyé plusieurs demandes de vérification"},
        ErrorCase{"SendAlreadyConfirmed", {}, sendEmail(demoEmail, true), "Email déjà confirmé"},
        ErrorCase{"SendResetUnconfirmed", {}, sendEmail(unconfirmed, false), "Email non confirmé"},
        ErrorCase{"SendDeleted", {}, sendEmail(deleted, false), "Compte supprimé"},
        ErrorCase{"SendBarred", {}, sendEmail(barred, false), "Utilisateur non autorisé"},
        ErrorCase{"SendUnknown", {}, sendEmail("nobody@kavro.test", false), "Utilisateur non trouvé"},
        ErrorCase{"SendOtherKey", fault("/resetpassword/{email}/sendemail", Fault::errorKey(500, "boom")),
                  sendEmail(demoEmail, false), sendGeneric},
        ErrorCase{"SendNotJson", fault("/resetpassword/{email}/sendemail", {502, "Bad gateway", "text/plain"}),
                  sendEmail(demoEmail, false), Failures::generic},
        ErrorCase{"ConfirmWrongCode", {}, confirmEmail(unconfirmed, true), "Code de confirmation erroné"},
        ErrorCase{"ResetCodeWrong", {}, confirmEmail(demoEmail, false), "Code de confirmation erroné"},
        ErrorCase{"ResetCodeExpired", expiredResetCode, confirmEmail(demoEmail, false), "Code de confirmation expiré"},
        ErrorCase{"ConfirmOtherKey", fault("/confirmationemail/{email}", Fault::errorKey(400, "x")),
                  confirmEmail(unconfirmed, true), Failures::generic},
        ErrorCase{"ResetDeleted", {}, resetPassword(deleted), "Compte supprimé"},
        ErrorCase{"ResetBarred", {}, resetPassword(barred), "Utilisateur non autorisé"},
        ErrorCase{"ResetUnconfirmed", {}, resetPassword(unconfirmed), "Email non confirmé"},
        ErrorCase{"ResetOtherKey", {}, resetPassword(demoEmail), Failures::generic}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return info.param.name; });
