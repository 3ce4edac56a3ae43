// The sign-in calls through their real routes: success, and every errorKey they answer.
#include "backend/raw_client.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/table_cases.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using backendtest::RawAnswer;
using backendtest::RawClient;

namespace {

// The sample accounts' password, held at namespace scope so that the captureless lambdas in the
// refusal table below can reach it without capturing anything.
const QString demoPassword = sample::password();

// One row of the refusal table: the name that labels the test instance, the request made through
// the fixture's client, and the status and errorKey that request must answer.
struct RefusalCase
{
    std::string name;
    std::function<RawAnswer(RawClient &)> call;
    int status;
    std::string errorKey;
};

// GoogleTest finds this printer by argument-dependent lookup and uses it when it prints a
// parameter. Printing only the name keeps the std::function member out of failure messages.
void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

// The JSON body that /authentication takes, also reused in the stop test below as the raw request
// body.
QJsonObject credentials(const QString &email, const QString &password)
{
    return {{"email", email}, {"password", password}};
}

// Builds "/<kind>/<address>/sendemail", where kind is "confirmationemail" or "resetpassword".
// Every character outside the unreserved set except "@" is percent-encoded, so "ab/c+d@x" becomes
// "ab%2Fc%2Bd@x" and stays one path segment.
std::string sendCodePath(const char *kind, const QString &email)
{
    return std::string("/") + kind + "/" + QUrl::toPercentEncoding(email, "@").toStdString() + "/sendemail";
}

}  // namespace

// Tests of the sign-in routes made through one raw client, with helpers for the code-based calls.
class SignInRoutesTest : public BackendTest
{
protected:
    // Asks the backend to send a code of the given kind to the address. The code itself is read
    // back afterwards through backend().lastCodeFor.
    RawAnswer requestCode(const char *kind, const QString &email)
    {
        return client.signInCall(sendCodePath(kind, email));
    }
    // Submits a confirmation code. It travels as "token" in the body, while the address is a
    // percent-encoded path segment.
    RawAnswer confirm(const QString &email, const QString &code)
    {
        return client.signInCall("/confirmationemail/" + QUrl::toPercentEncoding(email, "@").toStdString(),
                                 {{"token", code}});
    }
    // Checks a reset code without changing the password.
    RawAnswer validateResetCode(const QString &email, const QString &code)
    {
        return client.signInCall("/resetpassword/" + QUrl::toPercentEncoding(email, "@").toStdString()
                                     + "/validatetoken",
                                 {{"token", code}});
    }
    // Sets a new password from a reset code. The password and its confirmation are sent
    // separately, so a mismatch between them can be tested.
    RawAnswer resetPassword(const QString &email, const QString &code, const QString &password,
                            const QString &confirmation)
    {
        return client.signInCall("/resetpassword", {{"password", password},
                                                    {"confirmPassword", confirmation},
                                                    {"email", email},
                                                    {"token", code}});
    }

    // Bases are built before members, so backend() already exists when this initialiser asks for
    // its port.
    RawClient client{backend().port()};
};

// Runs AnswersItsErrorKey once for each row of the refusal table.
class SignInRefusalTest : public SignInRoutesTest, public testing::WithParamInterface<RefusalCase>
{};

// The body is printed when the status differs, and the errorKey is compared on its own, so one
// wrong row does not hide the other check.
TEST_P(SignInRefusalTest, AnswersItsErrorKey)
{
    const RawAnswer answer = GetParam().call(client);
    EXPECT_EQ(answer.status, GetParam().status) << answer.body;
    EXPECT_EQ(answer.errorKey(), GetParam().errorKey);
}

// The last argument is the name generator for the instances of this table.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SignInRefusalTest,
    testing::Values(
        RefusalCase{"LoginWrongPassword",
                    [](RawClient &c) {
                        // An existing account with a wrong password answers exactly like an
                        // unknown address below (401, email_or_password_incorrect).
                        return c.signInCall("/authentication", credentials(sample::demoEmail, "mauvais-mdp"));
                    },
                    401, "email_or_password_incorrect"},
        RefusalCase{"LoginUnknownAddress",
                    [](RawClient &c) {
                        return c.signInCall("/authentication", credentials("personne@kavro.test", demoPassword));
                    },
                    401, "email_or_password_incorrect"},
        RefusalCase{"LoginDeletedWithWrongPassword",
                    [](RawClient &c) {
                        // A deleted account with a wrong password gets the password error, not
                        // account_deleted as with the right password further down. The password
                        // check must therefore come before the deleted state.
                        return c.signInCall("/authentication", credentials(sample::deletedEmail, "mauvais-mdp"));
                    },
                    401, "email_or_password_incorrect"},
        RefusalCase{"LoginUnconfirmed",
                    [](RawClient &c) {
                        // With the right password, an unconfirmed account answers 403 rather than
                        // 401.
                        return c.signInCall("/authentication", credentials(sample::unconfirmedEmail, demoPassword));
                    },
                    403, "email_not_confirmed"},
        RefusalCase{"LoginDeleted",
                    [](RawClient &c) {
                        return c.signInCall("/authentication", credentials(sample::deletedEmail, demoPassword));
                    },
                    403, "account_deleted"},
        RefusalCase{"LoginBarred",
                    [](RawClient &c) {
                        // A barred account answers 401 with its own key, unlike the 403 answered
                        // to deleted or unconfirmed accounts.
                        return c.signInCall("/authentication", credentials(sample::barredEmail, demoPassword));
                    },
                    401, "user_unauthorised"},
        RefusalCase{"LoginWithoutPassword",
                    [](RawClient &c) {
                        // A body missing the password answers 400 invalid_request, not a
                        // credentials error.
                        return c.signInCall("/authentication", {{"email", sample::demoEmail}});
                    },
                    400, "invalid_request"},
        RefusalCase{"RegisterConfirmedAddress",
                    [](RawClient &c) {
                        // This address differs from the demo account's only in letter case and
                        // still conflicts, so the address match ignores case.
                        return c.signInCall("/registration", {{"firstName", "Amina"},
                                                              {"lastName", "Benali"},
                                                              {"email", "Demo@Kavro.test"},
                                                              {"password", "nouveau-mdp"}});
                    },
                    409, "email_exist_confirmed"},
        RefusalCase{"RegisterUnconfirmedAddress",
                    [](RawClient &c) {
                        // Registering an address already taken by an unconfirmed account answers a
                        // key of its own, distinct from the confirmed case.
                        return c.signInCall("/registration", {{"firstName", "Sarah"},
                                                              {"lastName", "Meziane"},
                                                              {"email", sample::unconfirmedEmail},
                                                              {"password", "nouveau-mdp"}});
                    },
                    409, "email_exist_not_confirmed"},
        RefusalCase{"RegisterShortPassword",
                    [](RawClient &c) {
                        // The five-character password is refused as invalid_request before any
                        // check on the address.
                        return c.signInCall("/registration", {{"firstName", "Ali"},
                                                              {"lastName", "Ait"},
                                                              {"email", "ali@kavro.test"},
                                                              {"password", "court"}});
                    },
                    400, "invalid_request"},
        RefusalCase{"ConfirmationCodeUnknownAddress",
                    [](RawClient &c) { return c.signInCall(sendCodePath("confirmationemail", "personne@kavro.test")); },
                    404, "user_not_found"},
        RefusalCase{"ConfirmationCodeConfirmedAddress",
                    [](RawClient &c) { return c.signInCall(sendCodePath("confirmationemail", sample::demoEmail)); },
                    400, "email_already_confirmed"},
        RefusalCase{"ConfirmationCodeDeleted",
                    [](RawClient &c) { return c.signInCall(sendCodePath("confirmationemail", sample::deletedEmail)); },
                    403, "account_deleted"},
        RefusalCase{"ConfirmationCodeBarred",
                    [](RawClient &c) { return c.signInCall(sendCodePath("confirmationemail", sample::barredEmail)); },
                    401, "user_unauthorised"},
        RefusalCase{"ResetCodeUnknownAddress",
                    [](RawClient &c) { return c.signInCall(sendCodePath("resetpassword", "personne@kavro.test")); },
                    404, "user_not_found"},
        RefusalCase{"ResetCodeUnconfirmed",
                    [](RawClient &c) { return c.signInCall(sendCodePath("resetpassword", sample::unconfirmedEmail)); },
                    403, "email_not_confirmed"},
        RefusalCase{"ResetCodeDeleted",
                    [](RawClient &c) { return c.signInCall(sendCodePath("resetpassword", sample::deletedEmail)); }, 403,
                    "account_deleted"},
        RefusalCase{"ResetCodeBarred",
                    [](RawClient &c) { return c.signInCall(sendCodePath("resetpassword", sample::barredEmail)); }, 401,
                    "user_unauthorised"},
        RefusalCase{"ResetPasswordUnconfirmed",
                    [](RawClient &c) {
                        // Resetting with an unconfirmed account is refused for the account's
                        // state, whatever code is sent.
                        return c.signInCall("/resetpassword", {{"password", "nouveau-mdp"},
                                                               {"confirmPassword", "nouveau-mdp"},
                                                               {"email", sample::unconfirmedEmail},
                                                               {"token", "1234"}});
                    },
                    403, "email_not_confirmed"},
        RefusalCase{"ResetPasswordBarred",
                    [](RawClient &c) {
                        // Same request for a barred account answers 401 user_unauthorised.
                        return c.signInCall("/resetpassword", {{"password", "nouveau-mdp"},
                                                               {"confirmPassword", "nouveau-mdp"},
                                                               {"email", sample::barredEmail},
                                                               {"token", "1234"}});
                    },
                    401, "user_unauthorised"},
        RefusalCase{"ResetPasswordWithoutCodeRequested",
                    [](RawClient &c) {
                        // No reset code was ever requested for the demo account, so any code sent
                        // is Invalid_Token.
                        return c.signInCall("/resetpassword", {{"password", "nouveau-mdp"},
                                                               {"confirmPassword", "nouveau-mdp"},
                                                               {"email", sample::demoEmail},
                                                               {"token", "1234"}});
                    },
                    400, "Invalid_Token"}),
    testsupport::CaseName());

// Login matches the address whatever its letter case, and answers a token together with the stored
// names and address.
TEST_F(SignInRoutesTest, LoginAnswersTokenAndNamesWhateverTheAddressCase)
{
    const RawAnswer answer = client.signInCall("/authentication", credentials("DEMO@kavro.test", demoPassword));
    ASSERT_EQ(answer.status, 200) << answer.body;
    const QJsonObject body = answer.json();
    // Only a lower bound on the token's length is checked, not its form.
    EXPECT_GE(body.value("token").toString().size(), 40);
    EXPECT_EQ(body.value("firstName").toString(), "Amina");
    EXPECT_EQ(body.value("lastName").toString(), "Benali");
    // The address comes back as stored, not in the mixed case it was typed.
    EXPECT_EQ(body.value("email").toString(), sample::demoEmail);
}

// Registration must accept every address the forms' check lets through, even ones with trailing
// text or a very long local part.
TEST_F(SignInRoutesTest, RegistrationAcceptsEveryAddressTheFormsAccept)
{
    // Addresses the forms' rule lets through (it has no end anchor and no length limit).
    const QString longLocalPart(250, u'a');
    // One address with a path after the domain, one with a word after a space, and one with a
    // 250-character local part.
    for (const QString &email :
         {QStringLiteral("nour.saadi@univ-alger.dz/cabinet"), QStringLiteral("nour.saadi@univ-alger.dz etudiant"),
          longLocalPart + QStringLiteral("@kavro.test")}) {
        SCOPED_TRACE(email.toStdString());
        const RawAnswer answer = client.signInCall("/registration", {{"firstName", "Nour"},
                                                                     {"lastName", "Saadi"},
                                                                     {"email", email},
                                                                     {"password", "mon-mot-de-passe"}});
        // Each address registers on its own, so one refusal does not stop the loop.
        EXPECT_EQ(answer.status, 200) << answer.body;
    }
}

// Follows an account from registration through the code request and confirmation to its first
// login.
TEST_F(SignInRoutesTest, RegistrationThenConfirmationThenLogin)
{
    const QString email = "ines.rahmani@kavro.test";
    const QString password = "mon-mot-de-passe";
    ASSERT_EQ(client
                  .signInCall("/registration",
                              {{"firstName", "Inès"}, {"lastName", "Rahmani"}, {"email", email}, {"password", password}})
                  .status,
              200);
    // A registered but unconfirmed account cannot sign in yet.
    EXPECT_EQ(client.signInCall("/authentication", credentials(email, password)).errorKey(), "email_not_confirmed");

    ASSERT_EQ(requestCode("confirmationemail", email).status, 200);
    const auto code = backend().lastCodeFor(email);
    ASSERT_TRUE(code.has_value());
    // The code sent is exactly four digits.
    EXPECT_TRUE(QRegularExpression("^\\d{4}$").match(*code).hasMatch()) << code->toStdString();

    // A code that surely differs from the real one: "0001" when the real code is "0000", otherwise
    // "0000".
    const QString wrong = *code == "0000" ? "0001" : "0000";
    EXPECT_EQ(confirm(email, wrong).errorKey(), "wrong_confirmation_key");
    // The right code confirms once. Sending it again, or asking for a new code, then answers
    // email_already_confirmed.
    EXPECT_EQ(confirm(email, *code).status, 200);
    EXPECT_EQ(confirm(email, *code).errorKey(), "email_already_confirmed");
    EXPECT_EQ(requestCode("confirmationemail", email).errorKey(), "email_already_confirmed");

    const RawAnswer login = client.signInCall("/authentication", credentials(email, password));
    ASSERT_EQ(login.status, 200) << login.body;
    EXPECT_EQ(login.json().value("firstName").toString(), "Inès");
}

// A deleted account's address can be registered again, and the new account starts out unconfirmed.
TEST_F(SignInRoutesTest, DeletedAccountAddressCanRegisterAgain)
{
    EXPECT_EQ(client
                  .signInCall("/registration", {{"firstName", "Karim"},
                                                {"lastName", "Bouzid"},
                                                {"email", sample::deletedEmail},
                                                {"password", "autre-mdp-123"}})
                  .status,
              200);
    EXPECT_EQ(client.signInCall("/authentication", credentials(sample::deletedEmail, "autre-mdp-123")).errorKey(),
              "email_not_confirmed");
}

TEST_F(SignInRoutesTest, ExpiredCodesAreRefusedForBothPurposes)
{
    ASSERT_EQ(requestCode("confirmationemail", sample::unconfirmedEmail).status, 200);
    ASSERT_EQ(requestCode("resetpassword", sample::demoEmail).status, 200);
    // Ages the stored codes of both accounts, one code per purpose, so the next use of each finds
    // it expired.
    backend().expireCodes(sample::unconfirmedEmail);
    backend().expireCodes(sample::demoEmail);
    // The expired code is still the one lastCodeFor returns. It is refused as expired, not as
    // wrong.
    EXPECT_EQ(confirm(sample::unconfirmedEmail, *backend().lastCodeFor(sample::unconfirmedEmail)).errorKey(),
              "ConfirmationKey_Expired");
    EXPECT_EQ(validateResetCode(sample::demoEmail, *backend().lastCodeFor(sample::demoEmail)).errorKey(),
              "ConfirmationKey_Expired");
}

// After five wrong tries the right code no longer works; it still answers wrong_confirmation_key.
TEST_F(SignInRoutesTest, CodeIsDroppedAfterFiveWrongTries)
{
    ASSERT_EQ(requestCode("confirmationemail", sample::unconfirmedEmail).status, 200);
    const QString code = *backend().lastCodeFor(sample::unconfirmedEmail);
    const QString wrong = code == "0000" ? "0001" : "0000";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(confirm(sample::unconfirmedEmail, wrong).errorKey(), "wrong_confirmation_key");
    EXPECT_EQ(confirm(sample::unconfirmedEmail, code).errorKey(), "wrong_confirmation_key");
}

// Five code requests are allowed, and the sixth within the window answers 429. Confirmation and
// reset requests here go to the same account only through the reset route.
TEST_F(SignInRoutesTest, SixthCodeRequestWithinTenMinutesIsSpam)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(requestCode("resetpassword", sample::demoEmail).status, 200);
    const RawAnswer sixth = requestCode("resetpassword", sample::demoEmail);
    EXPECT_EQ(sixth.status, 429);
    EXPECT_EQ(sixth.errorKey(), "confirmation_key_spam");
}

TEST_F(SignInRoutesTest, PasswordResetFromCodeToNewPassword)
{
    ASSERT_EQ(requestCode("resetpassword", sample::demoEmail).status, 200);
    const QString code = *backend().lastCodeFor(sample::demoEmail);
    // A wrong code that surely differs from the real one ("2222" when the real code is "1111") is
    // refused before the right one is accepted.
    EXPECT_EQ(validateResetCode(sample::demoEmail, code == "1111" ? "2222" : "1111").errorKey(), "Invalid_Token");
    EXPECT_EQ(validateResetCode(sample::demoEmail, code).status, 200);
    // The current password is refused as the new one, and a confirmation that differs from the
    // password is refused as well.
    EXPECT_EQ(resetPassword(sample::demoEmail, code, demoPassword, demoPassword).errorKey(), "Same_Password");
    EXPECT_EQ(resetPassword(sample::demoEmail, code, "nouveau-mdp-1", "nouveau-mdp-2").errorKey(),
              "passwords_not_identical");
    EXPECT_EQ(resetPassword(sample::demoEmail, code, "nouveau-mdp-1", "nouveau-mdp-1").status, 200);

    // After the reset the old password fails and the new one signs in.
    EXPECT_EQ(client.signInCall("/authentication", credentials(sample::demoEmail, demoPassword)).errorKey(),
              "email_or_password_incorrect");
    EXPECT_EQ(client.signInCall("/authentication", credentials(sample::demoEmail, "nouveau-mdp-1")).status, 200);
    // The code is used up by the successful reset and cannot be used a second time.
    EXPECT_EQ(resetPassword(sample::demoEmail, code, "encore-autre", "encore-autre").errorKey(), "Invalid_Token");
}

// An address holding "/" and "+" must travel as one path segment and reach the same account.
TEST_F(SignInRoutesTest, AddressWithPlusAndSlashIsOnePathSegment)
{
    const QString email = "ab/c+d@kavro.test";
    // The account is added directly to the backend, with no registration or confirmation step.
    backend().addAccount(email, "mot-de-passe-1", "Amel", "Ziani");
    // Everything encoded, including "@" as %40, still reaches the account and leaves a code for
    // it.
    EXPECT_EQ(client.signInCall("/resetpassword/ab%2Fc%2Bd%40kavro.test/sendemail").status, 200);
    EXPECT_TRUE(backend().lastCodeFor(email).has_value());
    // "+" and "@" may stand unencoded in a segment.
    const QByteArray answer = backendtest::rawExchange(
        backend().port(), "POST /v1/resetpassword/ab%2Fc+d@kavro.test/sendemail HTTP/1.1\r\nHost: localhost\r\n"
                          "Content-Type: application/json\r\nX-Key: "
                              + backendtest::xKeyAt(QDateTime::currentDateTimeUtc())
                              + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // The raw request has "+" and "@" literal and only "/" encoded, and it is still accepted.
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.toStdString();
    // The backend records the request target exactly as it was received, not decoded.
    EXPECT_EQ(backend().requests().back().target, "/v1/resetpassword/ab%2Fc+d@kavro.test/sendemail");
}

// The back-end stops while a sign-in is being served: its answer still reaches the device, so the
// device holds the new sign-in that replaced the earlier one.
TEST(SignInStop, ASignInServedAsTheServerStopsIsStillAnswered)
{
    // A backend of its own, outside the fixture, because this test stops it in the middle of a
    // request.
    LocalBackend::Options options = testsupport::backendOptions();
    // Checking the password takes a few milliseconds, as it does in use: the sign-in is still
    // being served when the server has begun to stop. One account only, whose hash is made once.
    options.passwordHashIterations = 10000;
    // No sample accounts, so the hashing cost of 10000 iterations is paid for a single account.
    options.sampleData = false;
    LocalBackend server(options);
    const QString email = QStringLiteral("held@kavro.test");
    const QString password = QStringLiteral("secret-123");
    // The account is added before start, so its hash exists before any request arrives.
    server.addAccount(email, password, QStringLiteral("A"), QStringLiteral("B"));
    server.start();
    backendtest::blockSigpipe();
    // The first sign-in; its token must stop authenticating once the held sign-in below succeeds.
    const QString earlier = server.signIn(email);
    // The sign-in lasts until the server stops.
    Fault held;
    // A ten-minute delay is far beyond the two-second bound checked below, so a fast answer shows
    // that stopping cut the delay short.
    held.delay = std::chrono::minutes(10);
    server.setFault("POST", "/authentication", held);

    // A direct TLS connection, so the request can be sent first and its answer read later.
    backendtest::TlsClientConnection connection(server.port());
    connection.setAnswerTimeout(testsupport::patience());
    ASSERT_TRUE(connection.isSecured());
    const std::string body = QJsonDocument(credentials(email, password)).toJson(QJsonDocument::Compact).toStdString();
    ASSERT_TRUE(connection.send(
        backendtest::requestBytes("POST", "/authentication",
                                  {{"X-Key", backendtest::xKeyAt(QDateTime::currentDateTimeUtc()).toStdString()},
                                   {"Content-Type", "application/json; charset=utf-8"}},
                                  body)));
    // Waits until the backend has recorded the request, so the stop begins while the sign-in is
    // being served.
    ASSERT_TRUE(testsupport::waitFor([&] { return !server.requests().empty(); }));

    const auto start = std::chrono::steady_clock::now();
    // The stop runs on its own thread while this thread reads the answer, so the reading does not
    // wait for the stop to return first.
    std::thread stopping([&server] { server.stop(); });
    const RawAnswer answer = connection.readAnswer();
    stopping.join();
    // The answer must arrive within two seconds, scaled by the test time factor.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(qint64(2000 * testsupport::timeFactor())));
    ASSERT_EQ(answer.status, 200) << answer.body;
    const QString token = answer.json().value("token").toString();
    // The token from the held sign-in authenticates, and the earlier token no longer does: the new
    // sign-in replaced the earlier one.
    EXPECT_TRUE(server.context().authenticate("Bearer " + token.toStdString()).has_value());
    EXPECT_FALSE(server.context().authenticate("Bearer " + earlier.toStdString()).has_value());
}
