#include "core/utils/json.h"
#include "features/new_session/engine/models/duration_reading_cas_clinique_texts_model.h"
#include "features/new_session/engine/models/modules_result_model.h"
#include "features/new_session/engine/models/session_answer_model.h"
#include "features/new_session/engine/models/session_statistics_model.h"
#include "features/new_session/engine/models/user_interaction_model.h"

#include <gtest/gtest.h>

namespace {

const QByteArray modulesBody =
    R"({"modules":[{"id":3,"name":"Cardiologie","courses":[{"id":31,"moduleId":3,"name":"Insuffisance cardiaque"},)"
    R"({"id":32,"moduleId":3,"name":"Hypertension artérielle"}]},{"id":4,"name":"Pneumologie","courses":[]}],)"
    R"("sources":[{"id":1,"name":"Alger"},{"id":2,"name":"Oran"}],"years":[2022,2023]})";

const QByteArray statisticsBody =
    R"({"id":7,"questionsNumber":40,"questionsNotAnswered":2,"correctAnswers":30,"wrongAnswers":8,)"
    R"("note":75,"mention":"Bien","module":"Cardiologie","state":"Terminee","mode":"Classique",)"
    R"("start":"2026-03-05 14:07","end":"2026-03-05 14:57","duration":3000,"durationOnQuestion":12.5})";

QByteArray replaced(QByteArray text, const char *from, const char *to)
{
    return text.replace(from, to);
}

}  // namespace

TEST(ModulesResultModel, ReadsAndWritesBackTheSameCompactTextInFieldOrder)
{
    const ModulesResultModel model = ModulesResultModel::fromJson(json::parseObject(modulesBody));
    ASSERT_EQ(model.modules.size(), 2);
    EXPECT_EQ(model.modules[0].courses[1].name, QStringLiteral("Hypertension artérielle"));
    EXPECT_TRUE(model.modules[1].courses.isEmpty());
    EXPECT_EQ(model.years, (QList<qint64>{2022, 2023}));
    EXPECT_EQ(model.toJson(), modulesBody);
}

TEST(ModulesResultModel, IgnoresUnknownKeysAndRejectsMissingNullOrMistypedOnes)
{
    const QByteArray withExtra = replaced(modulesBody, R"("years":)", R"("extra":{"a":1},"years":)");
    EXPECT_EQ(ModulesResultModel::fromJson(json::parseObject(withExtra)).toJson(), modulesBody);

    const struct
    {
        const char *from;
        const char *to;
    } faults[] = {
        {R"("years":[2022,2023])", R"("years":null)"},
        {R"("years":[2022,2023])", R"("years":["2022"])"},
        {R"({"id":4,"name":"Pneumologie",)", R"({"id":"4","name":"Pneumologie",)"},
        {R"("moduleId":3,"name":"Insuffisance cardiaque")", R"("name":"Insuffisance cardiaque")"},
        {R"({"id":2,"name":"Oran"})", R"({"id":2,"name":null})"},
        {R"("courses":[])", R"("courses":{})"},
        {R"("years":[2022,2023])", R"("years":[2022.5])"},
    };
    for (const auto &fault : faults) {
        SCOPED_TRACE(fault.to);
        const QByteArray body = replaced(modulesBody, fault.from, fault.to);
        ASSERT_NE(body, modulesBody);
        EXPECT_THROW(ModulesResultModel::fromJson(json::parseObject(body)), JsonFormatError);
    }
}

TEST(SessionStatisticsModel, KeepsAWholeOrFractionalMeanTimeAndRequiresTheModule)
{
    const SessionStatisticsModel fractional = SessionStatisticsModel::fromJson(json::parseObject(statisticsBody));
    EXPECT_DOUBLE_EQ(fractional.durationOnQuestion, 12.5);
    EXPECT_EQ(fractional.toJson(), statisticsBody);

    const QByteArray whole = replaced(statisticsBody, "12.5", "12");
    EXPECT_EQ(SessionStatisticsModel::fromJson(json::parseObject(whole)).toJson(), whole);

    EXPECT_THROW(SessionStatisticsModel::fromJson(
                     json::parseObject(replaced(statisticsBody, R"("Cardiologie")", "null"))),
                 JsonFormatError);
    EXPECT_THROW(SessionStatisticsModel::fromJson(
                     json::parseObject(replaced(statisticsBody, "\"note\":75", "\"note\":75.5"))),
                 JsonFormatError);
}

// Durations are 64-bit from the answer (or the resume file) to the screen: past 2^31 seconds
// they are read whole, not refused.
TEST(SessionRecords, DurationsPast32BitsAreReadAndWrittenWhole)
{
    const QByteArray longStatistics = replaced(statisticsBody, "\"duration\":3000", "\"duration\":3000000000");
    const SessionStatisticsModel statistics = SessionStatisticsModel::fromJson(json::parseObject(longStatistics));
    EXPECT_EQ(statistics.duration, 3000000000LL);
    EXPECT_EQ(statistics.toJson(), longStatistics);

    const QByteArray interaction = R"({"questionID":1,"userPropositions":[],"showAnswers":true,"duration":4294967296})";
    EXPECT_EQ(UserInteractionModel::fromJson(json::parseObject(interaction)).duration, 4294967296LL);
    EXPECT_EQ(UserInteractionModel::fromJson(json::parseObject(interaction)).toJson(), interaction);
    const QByteArray answer = R"({"questionId":12,"answer":"Juste","duration":4294967296})";
    EXPECT_EQ(SessionAnswerModel::fromJson(json::parseObject(answer)).toJson(), answer);
    const QByteArray reading = R"({"questionId":55,"duration":2147483648})";
    EXPECT_EQ(DurationReadingCasCliniquesTextsModel::fromJson(json::parseObject(reading)).duration, 2147483648LL);
    EXPECT_EQ(DurationReadingCasCliniquesTextsModel::fromJson(json::parseObject(reading)).toJson(), reading);
}

TEST(SessionRecords, WriteTheirKeysInFieldOrderAndReadThemBack)
{
    const UserInteractionModel interaction{1203, {"A", "C"}, true, 42};
    EXPECT_EQ(interaction.toJson(),
              QByteArray(R"({"questionID":1203,"userPropositions":["A","C"],"showAnswers":true,"duration":42})"));
    EXPECT_EQ(UserInteractionModel::fromJson(json::parseObject(interaction.toJson())), interaction);
    // The capital D is the wire spelling; the usual spelling is not accepted in its place.
    EXPECT_THROW(UserInteractionModel::fromJson(json::parseObject(
                     R"({"questionId":1203,"userPropositions":[],"showAnswers":false,"duration":0})")),
                 JsonFormatError);

    const SessionAnswerModel answer{12, SessionAnswerModel::visited, 9};
    EXPECT_EQ(answer.toJson(), QByteArray(R"({"questionId":12,"answer":"Consultee","duration":9})"));
    EXPECT_EQ(SessionAnswerModel::fromJson(json::parseObject(answer.toJson())), answer);

    const DurationReadingCasCliniquesTextsModel reading{55, 75};
    EXPECT_EQ(reading.toJson(), QByteArray(R"({"questionId":55,"duration":75})"));
    EXPECT_EQ(DurationReadingCasCliniquesTextsModel::fromJson(json::parseObject(reading.toJson())), reading);
}
