// The bearer token rules of the signed-in calls.
#include "backend/raw_client.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using backendtest::RawAnswer;
using backendtest::RawClient;
using backendtest::xKeyAt;

class TokenTest : public BackendTest
{
protected:
    RawAnswer appInfo(const httplib::Headers &headers)
    {
        // Sends exactly the headers given, adding no token or X-Key, so each case controls both.
        return client.send("GET", "/appconfiguration/appinfos", headers);
    }
    static std::string freshXKey() { return xKeyAt(QDateTime::currentDateTimeUtc()).toStdString(); }

    RawClient client{backend().port()};
};

TEST_F(TokenTest, RefusesMissingMalformedAndUnknownTokens)
{
    const QString token = client.login(sample::demoEmail, sample::password());
    ASSERT_FALSE(token.isEmpty());
    // Every case carries a valid X-Key, so the 401 comes from the Authorization header alone.
    const std::vector<std::pair<std::string, httplib::Headers>> cases = {
        {"no Authorization", {{"X-Key", freshXKey()}}},
        {"token without scheme", {{"Authorization", token.toStdString()}, {"X-Key", freshXKey()}}},
        {"other scheme", {{"Authorization", "Basic " + token.toStdString()}, {"X-Key", freshXKey()}}},
        {"empty token", {{"Authorization", "Bearer "}, {"X-Key", freshXKey()}}},
        {"unknown token", {{"Authorization", "Bearer 0123456789abcdef"}, {"X-Key", freshXKey()}}},
    };
    for (const auto &[name, headers] : cases) {
        SCOPED_TRACE(name);
        const RawAnswer answer = appInfo(headers);
        EXPECT_EQ(answer.status, 401);
        EXPECT_EQ(answer.errorKey(), "invalid_token");
    }
    // The same token works through the normal client path, so the refusals above came from how it
    // was presented, not from the token.
    EXPECT_EQ(client.get("/appconfiguration/appinfos", token).status, 200);
}

TEST_F(TokenTest, SignedInCallStillNeedsTheXKey)
{
    const QString token = client.login(sample::demoEmail, sample::password());
    // A valid token is not enough: without an X-Key the answer is 403 x_key_missing rather than
    // 200.
    const RawAnswer answer = appInfo({{"Authorization", "Bearer " + token.toStdString()}});
    EXPECT_EQ(answer.status, 403);
    EXPECT_EQ(answer.errorKey(), "x_key_missing");
}

TEST_F(TokenTest, NewLoginKillsThePreviousToken)
{
    const QString first = client.login(sample::demoEmail, sample::password());
    const QString second = client.login(sample::demoEmail, sample::password());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    // A second login to the same account makes the earlier token answer 401.
    EXPECT_EQ(client.get("/moncompte", first).status, 401);
    EXPECT_EQ(client.get("/moncompte", second).status, 200);
    // A sign-in given by the test hook counts the same.
    const QString third = backend().signIn(sample::demoEmail);
    // A test-hook sign-in also ends the token from the previous login.
    EXPECT_EQ(client.get("/moncompte", second).status, 401);
    EXPECT_EQ(client.get("/moncompte", third).status, 200);
}

TEST_F(TokenTest, AnotherUsersLoginLeavesTheTokenAlive)
{
    const QString amina = client.login(sample::demoEmail, sample::password());
    const QString lina = client.login(sample::secondEmail, sample::password());
    // Logins to different accounts do not end each other's tokens.
    EXPECT_EQ(client.get("/moncompte", amina).status, 200);
    EXPECT_EQ(client.get("/moncompte", lina).status, 200);
}

TEST_F(TokenTest, EachTokenReachesOnlyItsOwnAccount)
{
    const QString amina = client.login(sample::demoEmail, sample::password());
    const QString lina = client.login(sample::secondEmail, sample::password());
    const auto userOf = [&](const QString &token) {
        return client.get("/appconfiguration/appinfos", token).json().value("userInfo").toObject();
    };
    EXPECT_EQ(userOf(amina).value("firstName").toString(), "Amina");
    EXPECT_EQ(userOf(lina).value("firstName").toString(), "Lina");
    EXPECT_NE(userOf(amina).value("id"), userOf(lina).value("id"));

    // The device token is stored only on the account whose token posted it; the other account's
    // stays an empty string.
    ASSERT_EQ(client.post("/notification/setdevicetoken", lina, {{"token", "appareil-de-lina"}}).status, 200);
    EXPECT_EQ(backend().deviceTokenOf(sample::secondEmail), "appareil-de-lina");
    EXPECT_EQ(backend().deviceTokenOf(sample::demoEmail), "");
}

TEST_F(TokenTest, DeletedOrBarredAccountsTokenDies)
{
    const QString amina = client.login(sample::demoEmail, sample::password());
    const QString lina = client.login(sample::secondEmail, sample::password());
    // Neither account logs in again, yet deleting one and unauthorising the other both make their
    // live tokens answer 401.
    backend().setAccountDeleted(sample::demoEmail, true);
    backend().setAccountAuthorised(sample::secondEmail, false);
    EXPECT_EQ(client.get("/moncompte", amina).status, 401);
    EXPECT_EQ(client.get("/moncompte", lina).status, 401);
}

// The sign-ins kept across runs: only the live one of each account the back-end starts with.
TEST(KeptSignInsTest, KeepsTheStartAccountsLiveSignInsOnly)
{
    // The sign-in file lives in a temporary directory, so each run starts without kept sign-ins.
    QTemporaryDir dir;
    LocalBackend::Options options = testsupport::backendOptions();
    options.signInFile = dir.filePath("sign-ins.json");
    const QString newcomer = QStringLiteral("nouveau@kavro.test");
    QString amina;
    QString lina;
    QString made;
    {
        LocalBackend first(options);
        first.start();
        // This account is added during the run and is not a start account, so its token is
        // expected to be dropped at restart.
        first.addAccount(newcomer, sample::password(), "Nour", "Amrani");
        made = first.signIn(newcomer);
        amina = first.signIn(sample::demoEmail);
        lina = first.signIn(sample::secondEmail);
        // Deleted for good during the run: back with the sample data at the next, signed out.
        const auto locked = first.context().state();
        // The second account is removed; the sample data brings it back at the next start, but its
        // old token is expected to answer 401.
        locked->forgetAccount(locked->findByEmail(sample::secondEmail)->id);
    }
    LocalBackend second(options);
    second.start();
    RawClient client(second.port());
    // Only the demo account's live sign-in survives the restart.
    EXPECT_EQ(client.get("/moncompte", amina).status, 200);
    EXPECT_EQ(client.get("/moncompte", lina).status, 401);
    EXPECT_EQ(client.get("/moncompte", made).status, 401);
}
