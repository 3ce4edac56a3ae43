/*
 * Decodes and encodes the answer of a session's questions call. The questions themselves go
 * through the shared record helpers, decodeRecords on the way in and encodeRecords on the way out.
 */
#include "features/new_session/engine/models/session_questions_result_model.h"

#include "features/new_session/engine/models/record_json.h"

using namespace Qt::StringLiterals;

SessionQuestionsResultModel SessionQuestionsResultModel::fromJson(const QJsonObject &json)
{
    // Filled field by field rather than braced, so the presence check on "module" can sit between
    // the reads.
    SessionQuestionsResultModel model;
    model.id = json::requireInt64(json, "id"_L1);
    // The module may be null but not missing.
    if (!json.contains("module"_L1))
        throw JsonFormatError(u"JSON key 'module': missing"_s);
    // A null module becomes nullopt. The contains check above is what rejects an absent key.
    model.module = json::optionalString(json, "module"_L1);
    model.sessionMode = json::requireString(json, "sessionMode"_L1);
    model.hideQuestionType = json::requireBool(json, "hideQuestionType"_L1);
    model.warningTimeAt = json::requireInt(json, "warningTimeAt"_L1);
    model.questionsAnswred = json::requireInt64List(json, "questionsAnswred"_L1);
    model.questions = decodeRecords<QuestionModel>(json::requireArray(json, "questions"_L1));
    return model;
}

QByteArray SessionQuestionsResultModel::toJson() const
{
    // The questions are already encoded as JSON by encodeRecords, so they are inserted with
    // addRaw.
    return json::ObjectWriter()
        .add("id"_L1, id)
        .addOptional("module"_L1, module)
        .add("sessionMode"_L1, sessionMode)
        .add("hideQuestionType"_L1, hideQuestionType)
        .add("warningTimeAt"_L1, warningTimeAt)
        .addInt64List("questionsAnswred"_L1, questionsAnswred)
        .addRaw("questions"_L1, encodeRecords(questions))
        .toJson();
}
