// Which X-Key values the back-end accepts, on a real sign-in call.
#include "backend/raw_client.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/table_cases.h"

#include "deployment_settings.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using backendtest::RawClient;
using backendtest::encryptWith;
using backendtest::xKeyAt;

namespace {

QByteArray encrypted(const QByteArray &plainText)
{
    return encryptWith(plainText, QByteArray(deployment::xKeyAesKey), QByteArray::fromHex(deployment::xKeyIvHex));
}

QDateTime nowPlusSecs(int secs)
{
    return QDateTime::currentDateTimeUtc().addSecs(secs);
}

struct XKeyCase
{
    std::string name;
    std::function<std::optional<QByteArray>()> value;  // nullopt: no header
    int status;
    std::string errorKey;  // "" for an accepted call
};

void PrintTo(const XKeyCase &c, std::ostream *os)
{
    *os << c.name;
}

}  // namespace

class XKeyTest : public BackendTest, public testing::WithParamInterface<XKeyCase>
{};

TEST_P(XKeyTest, DecidesTheCall)
{
    httplib::Headers headers;
    if (const auto value = GetParam().value())
        headers.emplace("X-Key", value->toStdString());
    const QJsonObject body{{"email", sample::demoEmail}, {"password", sample::password()}};
    RawClient client(backend().port());
    const auto answer = client.send("POST", "/authentication", headers, QJsonDocument(body).toJson().toStdString(),
                                    "application/json");
    EXPECT_EQ(answer.status, GetParam().status) << answer.body;
    EXPECT_EQ(answer.errorKey(), GetParam().errorKey);
}

INSTANTIATE_TEST_SUITE_P(
    Values, XKeyTest,
    testing::Values(
        XKeyCase{"Now", [] { return xKeyAt(nowPlusSecs(0)); }, 200, ""},
        XKeyCase{"NowWithMicroseconds", [] { return xKeyAt(nowPlusSecs(0), true); }, 200, ""},
        XKeyCase{"FourMinutesBehind", [] { return xKeyAt(nowPlusSecs(-240)); }, 200, ""},
        XKeyCase{"FourMinutesAhead", [] { return xKeyAt(nowPlusSecs(240)); }, 200, ""},
        XKeyCase{"SixMinutesBehind", [] { return xKeyAt(nowPlusSecs(-360)); }, 403, "x_key_expired"},
        XKeyCase{"SixMinutesAhead", [] { return xKeyAt(nowPlusSecs(360)); }, 403, "x_key_expired"},
        XKeyCase{"Missing", [] { return std::nullopt; }, 403, "x_key_missing"},
        XKeyCase{"NotBase64", [] { return QByteArray("%%%%not-base64%%%%"); }, 403, "x_key_invalid"},
        XKeyCase{"NotABlockMultiple", [] { return QByteArray("AAAAAAAAAAAAAAAAAAAAAAAA"); }, 403, "x_key_invalid"},
        XKeyCase{"OtherKey",
                 [] {
                     const QByteArray text = QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd HH:mm:ss.zzz").toUtf8()
                                             + "Z";
                     return encryptWith(text, QByteArray(32, 'k'), QByteArray::fromHex(deployment::xKeyIvHex));
                 },
                 403, "x_key_invalid"},
        XKeyCase{"NotATime", [] { return encrypted("bonjour tout le monde"); }, 403, "x_key_invalid"},
        XKeyCase{"WithoutZ",
                 [] { return encrypted(QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd HH:mm:ss.zzz").toUtf8()); },
                 403, "x_key_invalid"},
        XKeyCase{"IsoWithT",
                 [] {
                     return encrypted(QDateTime::currentDateTimeUtc().toString("yyyy-MM-ddTHH:mm:ss.zzz").toUtf8()
                                      + "Z");
                 },
                 403, "x_key_invalid"},
        XKeyCase{"ImpossibleDate", [] { return encrypted("2026-13-45 25:61:00.000Z"); }, 403, "x_key_invalid"}),
    testsupport::CaseName());
