/*
 * Checks RemoteAppInfoModel::fromJson on an app-info answer and checks that toJson gives it back
 * byte for byte. Every required value that is missing, null or of the wrong type must throw
 * JsonFormatError. Only expirationDate may be absent or null. Each case starts from completeAnswer
 * and replaces one substring in it.
 */
#include "features/home/models/remote_app_info_model.h"

#include "core/utils/json.h"

#include <gtest/gtest.h>

namespace {

const QByteArray completeAnswer = R"({"dataVersion":7,"offreId":2,"minWindowsVersion":"1.2.0",)"
                                  R"("minIOSVersion":"1.3.0","minAndroidVersion":"1.4.0",)"
                                  R"("myAccountInfo":{"bannerDescription":"Accès limité","state":"Evaluation",)"
                                  R"("expirationDate":"2027-01-31","profileInfosValidate":false},)"
                                  R"("userInfo":{"id":"u-1","firstName":"amel","lastName":"Haddad"}})";

RemoteAppInfoModel read(const QByteArray &text)
{
    return RemoteAppInfoModel::fromJson(json::parseObject(text));
}

TEST(RemoteAppInfoModel, ReadsTheAnswerAndWritesItBackInTheSameOrder)
{
    const RemoteAppInfoModel model = read(completeAnswer);
    EXPECT_EQ(model.dataVersion, 7);
    EXPECT_EQ(model.myAccountInfo.state, QStringLiteral("Evaluation"));
    EXPECT_FALSE(model.myAccountInfo.profileInfosValidate);
    EXPECT_EQ(model.userInfo.firstName, QStringLiteral("amel"));
    EXPECT_EQ(model.toJson(), completeAnswer);
}

TEST(RemoteAppInfoModel, ExpirationDateMayBeMissingOrNull)
{
    // The empty replacement removes the key together with its trailing comma, so the text stays
    // valid JSON and only the absence is tested.
    for (const char *replacement : {R"("expirationDate":null,)", ""}) {
        SCOPED_TRACE(replacement);
        QByteArray text = completeAnswer;
        text.replace(R"("expirationDate":"2027-01-31",)", replacement);
        EXPECT_EQ(read(text).myAccountInfo.expirationDate, std::nullopt);
    }
}

TEST(RemoteAppInfoModel, RefusesMissingNullOrMistypedValues)
{
    // Each pair holds the exact substring to find and its replacement. The first pair drops
    // userInfo, and the others change a type, null a value, or rename a key.
    const std::pair<const char *, const char *> damages[] = {
        {R"("userInfo":{"id":"u-1","firstName":"amel","lastName":"Haddad"})", R"("other":1)"},
        {R"("dataVersion":7)", R"("dataVersion":"7")"},
        {R"("offreId":2)", R"("offreId":null)"},
        {R"("minWindowsVersion":"1.2.0")", R"("minWindowsVersion":120)"},
        {R"("profileInfosValidate":false)", R"("profileInfosValidate":"false")"},
        {R"("state":"Evaluation")", R"("state":null)"},
        {R"("firstName":"amel")", R"("name":"amel")"},
    };
    for (const auto &[part, damaged] : damages) {
        SCOPED_TRACE(damaged);
        QByteArray text = completeAnswer;
        // If a part did not occur in completeAnswer, the text would stay valid and EXPECT_THROW
        // would fail, which catches a broken pair.
        text.replace(part, damaged);
        EXPECT_THROW(read(text), JsonFormatError);
    }
}

}  // namespace
