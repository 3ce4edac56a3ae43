#include "features/previous_sessions/models/session_model.h"

#include "core/utils/json.h"
#include "features/new_session/engine/models/session_statistics_model.h"
#include "features/previous_sessions/widgets/session_card_texts.h"

using namespace Qt::StringLiterals;

SessionModel SessionModel::fromJson(const QJsonObject &json)
{
    SessionModel model;
    readSessionStatistics(json, model);
    model.visitedQuestions = json::requireInt(json, "visitedQuestions"_L1);
    model.module = json::optionalString(json, "module"_L1);
    return model;
}

QByteArray SessionModel::toJson() const
{
    return json::ObjectWriter()
        .add("id"_L1, id)
        .add("questionsNumber"_L1, questionsNumber)
        .add("questionsNotAnswered"_L1, questionsNotAnswered)
        .add("correctAnswers"_L1, correctAnswers)
        .add("wrongAnswers"_L1, wrongAnswers)
        .add("visitedQuestions"_L1, visitedQuestions)
        .add("note"_L1, note)
        .add("mention"_L1, mention)
        .addOptional("module"_L1, module)
        .add("state"_L1, state)
        .add("mode"_L1, mode)
        .add("start"_L1, start)
        .add("end"_L1, end)
        .add("duration"_L1, duration)
        .add("durationOnQuestion"_L1, durationOnQuestion)
        .toJson();
}

QString SessionModel::stateLabel() const
{
    return SessionCardTexts::stateLabel(state);
}

QColor SessionModel::stateColor() const
{
    return SessionCardTexts::stateColor(state);
}

QString SessionModel::startDate() const
{
    return SessionCardTexts::startTexts(start).date;
}

QString SessionModel::startTime() const
{
    return SessionCardTexts::startTexts(start).time;
}

QString SessionModel::visitedText() const
{
    return SessionCardTexts::paddedCount(visitedQuestions);
}

QString SessionModel::correctText() const
{
    return SessionCardTexts::paddedCount(correctAnswers);
}

QString SessionModel::wrongText() const
{
    return SessionCardTexts::paddedCount(wrongAnswers);
}
