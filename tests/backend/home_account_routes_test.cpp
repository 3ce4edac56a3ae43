// Application information, account page, profile picture and device token.
#include "backend/raw_client.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"

#include <gtest/gtest.h>

using backendtest::RawAnswer;
using backendtest::RawClient;

class HomeAccountRoutesTest : public BackendTest
{
protected:
    // Signs in the given account and reads the application information; a non-200 answer is
    // reported, but its JSON is still returned so the test goes on.
    QJsonObject appInfo(const char *email)
    {
        const RawAnswer answer = client.get("/appconfiguration/appinfos", backend().signIn(email));
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.json();
    }
    // Picture call with only the Authorization header and no X-Key; the query is appended as
    // given, for example "?logo=true".
    RawAnswer picture(const QString &token, const std::string &query)
    {
        return client.send("GET", "/profile/profilepicture" + query,
                           {{"Authorization", "Bearer " + token.toStdString()}});
    }

    RawClient client{backend().port()};
};

TEST_F(HomeAccountRoutesTest, ApplicationInfoOfAFullAccount)
{
    const QJsonObject info = appInfo(sample::demoEmail);
    EXPECT_TRUE(info.value("dataVersion").isDouble());
    EXPECT_EQ(info.value("offreId").toInt(), 1);
    for (const char *key : {"minWindowsVersion", "minIOSVersion", "minAndroidVersion"})
        EXPECT_EQ(info.value(key).toString(), "1.0.0") << key;
    const QJsonObject account = info.value("myAccountInfo").toObject();
    EXPECT_EQ(account.value("state").toString(), "Valide");
    EXPECT_TRUE(account.value("bannerDescription").isString());
    EXPECT_EQ(account.value("expirationDate").toString(), "2027-06-30");
    EXPECT_TRUE(account.value("profileInfosValidate").toBool());
    const QJsonObject user = info.value("userInfo").toObject();
    EXPECT_TRUE(user.value("id").isString());
    EXPECT_EQ(user.value("firstName").toString(), "Amina");
    EXPECT_EQ(user.value("lastName").toString(), "Benali");
}

TEST_F(HomeAccountRoutesTest, ApplicationInfoOfAnAccountUnderEvaluation)
{
    const QJsonObject account = appInfo(sample::evaluationEmail).value("myAccountInfo").toObject();
    EXPECT_EQ(account.value("state").toString(), "Evaluation");
    EXPECT_FALSE(account.value("bannerDescription").toString().isEmpty());
    EXPECT_TRUE(account.value("expirationDate").isNull());
    EXPECT_FALSE(account.value("profileInfosValidate").toBool());
}

TEST_F(HomeAccountRoutesTest, SettersChangeWhatTheHomeScreenLoads)
{
    // Each setter is read back through the application information; the three versions are given
    // in the order Windows, iOS, Android, as the checks show.
    backend().setMinimumVersions("2.0.0", "2.1.0", "2.2.0");
    backend().setDataVersion(7);
    backend().setOffer(sample::demoEmail, 4);
    backend().setAccountState(sample::demoEmail, "Evaluation", "2026-12-31");
    backend().setProfileComplete(sample::demoEmail, false);
    const QJsonObject info = appInfo(sample::demoEmail);
    EXPECT_EQ(info.value("minWindowsVersion").toString(), "2.0.0");
    EXPECT_EQ(info.value("minIOSVersion").toString(), "2.1.0");
    EXPECT_EQ(info.value("minAndroidVersion").toString(), "2.2.0");
    EXPECT_EQ(info.value("dataVersion").toInt(), 7);
    EXPECT_EQ(info.value("offreId").toInt(), 4);
    const QJsonObject account = info.value("myAccountInfo").toObject();
    EXPECT_EQ(account.value("state").toString(), "Evaluation");
    EXPECT_EQ(account.value("expirationDate").toString(), "2026-12-31");
    EXPECT_FALSE(account.value("profileInfosValidate").toBool());
}

TEST_F(HomeAccountRoutesTest, AccountPageByState)
{
    // Both pages are read with each account's own token; they must differ in description, and only
    // the full account has an expiration date.
    const QJsonObject full = client.get("/moncompte", backend().signIn(sample::demoEmail)).json();
    const QJsonObject reduced = client.get("/moncompte", backend().signIn(sample::evaluationEmail)).json();
    EXPECT_EQ(full.value("state").toString(), "Valide");
    EXPECT_EQ(reduced.value("state").toString(), "Evaluation");
    EXPECT_NE(full.value("description").toString(), reduced.value("description").toString());
    EXPECT_FALSE(reduced.value("phoneNumber").toString().isEmpty());
    EXPECT_TRUE(reduced.value("expirationDate").isNull());
}

TEST_F(HomeAccountRoutesTest, ProfilePictureWithTheTokenAlone)
{
    const QString amina = backend().signIn(sample::demoEmail);
    // The logo must be a PNG, whose signature holds "PNG" at bytes 1 to 3, and smaller than the
    // full picture.
    const RawAnswer logo = picture(amina, "?logo=true");
    const RawAnswer full = picture(amina, "?logo=false");
    ASSERT_EQ(logo.status, 200) << logo.body;
    ASSERT_EQ(full.status, 200);
    EXPECT_EQ(logo.contentType, "image/png");
    EXPECT_EQ(logo.body.substr(1, 3), "PNG");
    EXPECT_LT(logo.body.size(), full.body.size());
    // Another account's full picture must not be the same bytes.
    EXPECT_NE(picture(backend().signIn(sample::secondEmail), "?logo=false").body, full.body);
}

TEST_F(HomeAccountRoutesTest, ProfilePictureRefusals)
{
    const QString yacine = backend().signIn(sample::evaluationEmail);
    // The evaluation account has no picture until setProfilePicture gives it one; a logo value
    // other than true or false is a 400, and an unknown token is a 401.
    EXPECT_EQ(picture(yacine, "?logo=true").errorKey(), "picture_not_found");
    EXPECT_EQ(picture(yacine, "?logo=oui").status, 400);
    EXPECT_EQ(picture("inconnu", "?logo=true").status, 401);
    backend().setProfilePicture(sample::evaluationEmail, backend::generatedPicture(qRgb(200, 10, 10)));
    EXPECT_EQ(picture(yacine, "?logo=true").status, 200);
}

TEST_F(HomeAccountRoutesTest, DeviceTokenIsStored)
{
    const QString token = backend().signIn(sample::demoEmail);
    EXPECT_EQ(client.post("/notification/setdevicetoken", token, {{"token", "jeton-fcm"}}).status, 200);
    EXPECT_EQ(backend().deviceTokenOf(sample::demoEmail), "jeton-fcm");
    // A body without the "token" key is refused as invalid_request.
    EXPECT_EQ(client.post("/notification/setdevicetoken", token, {{"jeton", "x"}}).errorKey(), "invalid_request");
}
