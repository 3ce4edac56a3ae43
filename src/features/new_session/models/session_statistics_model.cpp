#include "features/new_session/models/session_statistics_model.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

namespace {
const QString routeKey = u"statistics"_s;
}

QVariantMap SessionStatisticsModel::toRouteArguments() const
{
    return {{routeKey, QVariant::fromValue(*this)}};
}

std::optional<SessionStatisticsModel> SessionStatisticsModel::fromVariantMap(const QVariantMap &arguments)
{
    const QVariant statistics = arguments.value(routeKey);
    if (statistics.metaType() != QMetaType::fromType<SessionStatisticsModel>())
        return std::nullopt;
    return statistics.value<SessionStatisticsModel>();
}

SessionStatisticsModel SessionStatisticsModel::fromJson(const QJsonObject &json)
{
    SessionStatisticsModel model;
    model.id = json::requireInt64(json, "id"_L1);
    model.questionsNumber = json::requireInt(json, "questionsNumber"_L1);
    model.questionsNotAnswered = json::requireInt(json, "questionsNotAnswered"_L1);
    model.correctAnswers = json::requireInt(json, "correctAnswers"_L1);
    model.wrongAnswers = json::requireInt(json, "wrongAnswers"_L1);
    model.note = json::requireInt(json, "note"_L1);
    model.mention = json::requireString(json, "mention"_L1);
    model.module = json::requireString(json, "module"_L1);
    model.state = json::requireString(json, "state"_L1);
    model.mode = json::requireString(json, "mode"_L1);
    model.start = json::requireString(json, "start"_L1);
    model.end = json::requireString(json, "end"_L1);
    model.duration = json::requireInt(json, "duration"_L1);
    model.durationOnQuestion = json::requireDouble(json, "durationOnQuestion"_L1);
    return model;
}

QByteArray SessionStatisticsModel::toJson() const
{
    return json::ObjectWriter()
        .add("id"_L1, id)
        .add("questionsNumber"_L1, questionsNumber)
        .add("questionsNotAnswered"_L1, questionsNotAnswered)
        .add("correctAnswers"_L1, correctAnswers)
        .add("wrongAnswers"_L1, wrongAnswers)
        .add("note"_L1, note)
        .add("mention"_L1, mention)
        .add("module"_L1, module)
        .add("state"_L1, state)
        .add("mode"_L1, mode)
        .add("start"_L1, start)
        .add("end"_L1, end)
        .add("duration"_L1, duration)
        .add("durationOnQuestion"_L1, durationOnQuestion)
        .toJson();
}
