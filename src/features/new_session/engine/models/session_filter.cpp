/*
 * Reads and writes the session filter as a JSON object that uses the same nine keys, named as the
 * fields, in both directions.
 */
#include "features/new_session/engine/models/session_filter.h"

#include "features/new_session/engine/models/record_json.h"

using namespace Qt::StringLiterals;

SessionFilter SessionFilter::fromJson(const QJsonObject &json)
{
    // Braced in member order. Each key is required, so a missing or wrongly typed one throws
    // instead of taking the field's default.
    return {json::requireInt64List(json, "courses"_L1),       json::requireInt64List(json, "years"_L1),
            json::requireInt64List(json, "sources"_L1),       json::requireBool(json, "yearExam"_L1),
            json::requireBool(json, "catchingUp"_L1),         json::requireBool(json, "addCasCliniques"_L1),
            json::requireString(json, "additionalFilter"_L1), json::requireString(json, "mode"_L1),
            json::requireString(json, "displayOrder"_L1)};
}

QByteArray SessionFilter::toJson() const
{
    // The three id lists go through addInt64List, so they are written as JSON arrays of integers.
    return json::ObjectWriter()
        .addInt64List("courses"_L1, courses)
        .addInt64List("years"_L1, years)
        .addInt64List("sources"_L1, sources)
        .add("yearExam"_L1, yearExam)
        .add("catchingUp"_L1, catchingUp)
        .add("addCasCliniques"_L1, addCasCliniques)
        .add("additionalFilter"_L1, additionalFilter)
        .add("mode"_L1, mode)
        .add("displayOrder"_L1, displayOrder)
        .toJson();
}
