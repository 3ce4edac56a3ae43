#pragma once

#include "core/services/question_screen_service.h"

// The back-end call of the notes screen: the user's questions that carry a note, page by page.
class MyNotesService : public QuestionScreenService
{
public:
    MyNotesService() = default;

    // GET "/questions/hasnote?skip=" + skip: the page after the first `skip` questions.
    QCoro::Task<QList<QuestionModel>> getQuestionsWithNotes(int skip);
};
