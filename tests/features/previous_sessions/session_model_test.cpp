/*
 * Checks SessionModel's JSON mapping in both directions. A full fifteen-key object must be read
 * into fields and written back byte for byte, with the same key order and no spaces. sessionWith
 * copies that object and replaces or removes one key, so each case varies a single field. fromJson
 * throws JsonFormatError when any key is missing or mistyped; module alone may be null or absent.
 */
#include "core/utils/json.h"
#include "features/previous_sessions/models/session_model.h"

#include <gtest/gtest.h>

namespace {

const char *const fullSession =
    R"({"id":812,"questionsNumber":20,"questionsNotAnswered":3,"correctAnswers":12,"wrongAnswers":5,)"
    R"("visitedQuestions":17,"note":60,"mention":"Assez bien","module":"Cardiologie","state":"Terminee",)"
    R"("mode":"Classique","start":"2024-03-01T23:30:00Z","end":"2024-03-02T00:10:00Z","duration":2400,)"
    R"("durationOnQuestion":12.5})";

// With remove true the key is dropped and value is ignored.
QJsonObject sessionWith(const char *key, const QJsonValue &value, bool remove = false)
{
    QJsonObject o = json::parseObject(fullSession);
    if (remove)
        o.remove(QLatin1String(key));
    else
        o.insert(QLatin1String(key), value);
    return o;
}

}  // namespace

TEST(SessionModelTest, ReadsAndWritesTheFifteenKeys)
{
    const SessionModel model = SessionModel::fromJson(json::parseObject(fullSession));
    EXPECT_EQ(model.id, 812);
    EXPECT_EQ(model.visitedQuestions, 17);
    EXPECT_EQ(model.module, QStringLiteral("Cardiologie"));
    EXPECT_DOUBLE_EQ(model.durationOnQuestion, 12.5);
    // The round trip must reproduce fullSession's exact bytes, key order and the 12.5 fraction
    // included.
    EXPECT_EQ(model.toJson(), QByteArray(fullSession));
}

TEST(SessionModelTest, ADurationPast32BitsIsReadWhole)
{
    // 3000000000 exceeds the 32-bit maximum of 2147483647, so a narrowing read would lose it.
    const SessionModel model = SessionModel::fromJson(sessionWith("duration", 3000000000LL));
    EXPECT_EQ(model.duration, 3000000000LL);
    EXPECT_TRUE(model.toJson().contains("\"duration\":3000000000,"));
}

TEST(SessionModelTest, ModuleMayBeNullOrAbsent)
{
    EXPECT_EQ(SessionModel::fromJson(sessionWith("module", QJsonValue::Null)).module, std::nullopt);
    EXPECT_EQ(SessionModel::fromJson(sessionWith("module", {}, true)).module, std::nullopt);
    // A null module is written back as an explicit null, not left out.
    EXPECT_TRUE(SessionModel::fromJson(sessionWith("module", QJsonValue::Null)).toJson().contains("\"module\":null"));
    // An integral time per question comes back as an integer.
    EXPECT_DOUBLE_EQ(SessionModel::fromJson(sessionWith("durationOnQuestion", 12)).durationOnQuestion, 12);
    EXPECT_TRUE(
        SessionModel::fromJson(sessionWith("durationOnQuestion", 12)).toJson().endsWith("\"durationOnQuestion\":12}"));
}

TEST(SessionModelTest, EveryOtherKeyMustBePresentWithItsType)
{
    // Each row breaks one key. end, mention and state may not be null. A string id, a fractional
    // count, a string duration and a numeric module are wrong types. start and visitedQuestions
    // may not be missing.
    const struct
    {
        const char *key;
        QJsonValue value;
        bool remove;
    } cases[] = {
        {"end", QJsonValue::Null, false},
        {"mention", QJsonValue::Null, false},
        {"start", {}, true},
        {"id", QStringLiteral("812"), false},
        {"wrongAnswers", 2.5, false},
        {"durationOnQuestion", QStringLiteral("3"), false},
        {"module", 3, false},
        {"state", QJsonValue::Null, false},
        {"visitedQuestions", {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_THROW(SessionModel::fromJson(sessionWith(c.key, c.value, c.remove)), JsonFormatError);
    }
}
