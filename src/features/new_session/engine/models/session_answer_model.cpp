/*
 * Converts one session answer between a JSON object and bytes: fromJson requires questionId,
 * answer and duration, and toJson writes the same three keys back.
 */
#include "features/new_session/engine/models/session_answer_model.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

SessionAnswerModel SessionAnswerModel::fromJson(const QJsonObject &json)
{
    return {json::requireInt64(json, "questionId"_L1), json::requireString(json, "answer"_L1),
            json::requireInt64(json, "duration"_L1)};
}

QByteArray SessionAnswerModel::toJson() const
{
    return json::ObjectWriter()
        .add("questionId"_L1, questionId)
        .add("answer"_L1, answer)
        .add("duration"_L1, duration)
        .toJson();
}
