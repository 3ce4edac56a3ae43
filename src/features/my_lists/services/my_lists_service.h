#pragma once

#include "core/services/question_screen_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The back-end calls of the favourite lists' screens: the questions of one list page by page,
// and the start of a session from a list. The lists themselves are the lists store's
// (FavouriteListsStore), which makes their calls.
class MyListsService : public QuestionScreenService
{
public:
    // Takes its services from the locator.
    MyListsService() = default;

    // GET "/lists/<id>/questions?skip=<skip>".
    QCoro::Task<QList<QuestionModel>> getListQuestions(qint64 listId, int skip);
    // POST "/sessions/startfromlist" {"id": listId, "mode": mode}; the answer is the new
    // session's id as a bare integer.
    QCoro::Task<std::optional<qint64>> startSessionFromList(qint64 listId, QString mode);
};
