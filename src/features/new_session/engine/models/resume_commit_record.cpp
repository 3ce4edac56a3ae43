/*
 * Reads and writes the resume commit record, where all four values are JSON strings. The JSON keys
 * differ from the field names, such as sessionId under "resumableSessionID", and fromJson reads
 * the same keys that toJson writes, so a record survives a round trip.
 */
#include "features/new_session/engine/models/resume_commit_record.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

ResumeCommitRecord ResumeCommitRecord::fromJson(const QJsonObject &json)
{
    return {json::requireString(json, "generation"_L1), json::requireString(json, "resumableSessionID"_L1),
            json::requireString(json, "resumeSessionLastPage"_L1),
            json::requireString(json, "resumeSessionIsLastQuestionAnswered"_L1)};
}

QByteArray ResumeCommitRecord::toJson() const
{
    return json::ObjectWriter()
        .add("generation"_L1, generation)
        .add("resumableSessionID"_L1, sessionId)
        .add("resumeSessionLastPage"_L1, lastPage)
        .add("resumeSessionIsLastQuestionAnswered"_L1, isLastQuestionAnswered)
        .toJson();
}
