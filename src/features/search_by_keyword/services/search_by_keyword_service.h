#pragma once

#include "core/services/question_screen_service.h"

// The back-end call of the keyword search.
class SearchByKeywordService : public QuestionScreenService
{
public:
    SearchByKeywordService() = default;

    // GET "/questions?filter=" + the keyword as typed (percent-encoded as one query value, so
    // "&", "+" and blanks stay inside it), then "&hasNotes=true" and "&isHidden=true" for the
    // filters that are on. Every result at once.
    QCoro::Task<QList<QuestionModel>> getQuestions(QString keyword, bool hasNotes, bool isHidden);

    // The path of that call.
    static QString searchPath(const QString &keyword, bool hasNotes, bool isHidden);
};
