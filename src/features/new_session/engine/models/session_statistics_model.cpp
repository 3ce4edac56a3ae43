/*
 * Carries a terminated session's statistics in two forms: inside a QVariant through the results
 * route, and as JSON. fromJson reuses readSessionStatistics for the shared figures and then
 * requires the module.
 */
#include "features/new_session/engine/models/session_statistics_model.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

namespace {
// The single key under which toRouteArguments stores the model and fromVariantMap looks it up.
const QString routeKey = u"statistics"_s;
}

QVariantMap SessionStatisticsModel::toRouteArguments() const
{
    return {{routeKey, QVariant::fromValue(*this)}};
}

std::optional<SessionStatisticsModel> SessionStatisticsModel::fromVariantMap(const QVariantMap &arguments)
{
    const QVariant statistics = arguments.value(routeKey);
    // A missing key gives an invalid QVariant, whose meta type also differs. Both that case and a
    // value of another type yield nullopt rather than a default model.
    if (statistics.metaType() != QMetaType::fromType<SessionStatisticsModel>())
        return std::nullopt;
    return statistics.value<SessionStatisticsModel>();
}

SessionStatisticsModel SessionStatisticsModel::fromJson(const QJsonObject &json)
{
    SessionStatisticsModel model;
    readSessionStatistics(json, model);
    // Read after the shared figures. A results answer without a module throws here, while the
    // history entry may skip it.
    model.module = json::requireString(json, "module"_L1);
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
