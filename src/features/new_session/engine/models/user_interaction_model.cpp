/*
 * Converts one question's state between JSON and bytes. It keeps the spelling "questionID" in both
 * directions and stores the ticked letters as a JSON string array.
 */
#include "features/new_session/engine/models/user_interaction_model.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

UserInteractionModel UserInteractionModel::fromJson(const QJsonObject &json)
{
    // Every key is required: a missing showAnswers throws instead of defaulting to false.
    return {json::requireInt64(json, "questionID"_L1), json::requireStringList(json, "userPropositions"_L1),
            json::requireBool(json, "showAnswers"_L1), json::requireInt64(json, "duration"_L1)};
}

QByteArray UserInteractionModel::toJson() const
{
    return json::ObjectWriter()
        .add("questionID"_L1, questionID)
        .addStringList("userPropositions"_L1, userPropositions)
        .add("showAnswers"_L1, showAnswers)
        .add("duration"_L1, duration)
        .toJson();
}
