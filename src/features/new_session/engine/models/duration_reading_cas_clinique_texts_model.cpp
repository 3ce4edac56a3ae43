/*
 * Reads a reading-time record from JSON, where both keys must be integers, and writes it back with
 * the same keys.
 */
#include "features/new_session/engine/models/duration_reading_cas_clinique_texts_model.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

DurationReadingCasCliniquesTextsModel DurationReadingCasCliniquesTextsModel::fromJson(const QJsonObject &json)
{
    return {json::requireInt64(json, "questionId"_L1), json::requireInt64(json, "duration"_L1)};
}

QByteArray DurationReadingCasCliniquesTextsModel::toJson() const
{
    return json::ObjectWriter().add("questionId"_L1, questionId).add("duration"_L1, duration).toJson();
}
