#pragma once

#include "core/models/list_model.h"
#include "core/services/question_screen_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QuestionToolCalls;

// The back-end calls of the favourite lists: the lists themselves, the questions of one list
// page by page, and the start of a session from a list. Reading the lists and creating one are
// the question card's own calls (one implementation serves both).
class MyListsService : public QuestionScreenService
{
public:
    // Takes its services from the locator.
    MyListsService();
    ~MyListsService() override;

    // GET "/lists".
    QCoro::Task<QList<ListModel>> getLists();
    // POST "/lists" {"name": name}; "Ce nom existe déjà" for a name the user already has. A
    // 401 first closes the sheet `sheetId` (while it is open).
    QCoro::Task<std::optional<ListModel>> createNewList(QString name, int sheetId = 0);
    // PUT "/lists/<id>/renamelist" {"newName": newName}; the same failures as a creation.
    QCoro::Task<std::optional<ListModel>> renameList(qint64 listId, QString newName, int sheetId = 0);
    // DELETE "/lists/<id>"; any 200 answer is a success, whatever its body.
    QCoro::Task<bool> deleteList(qint64 listId);
    // GET "/lists/<id>/questions?skip=<skip>".
    QCoro::Task<QList<QuestionModel>> getListQuestions(qint64 listId, int skip);
    // POST "/sessions/startfromlist" {"id": listId, "mode": mode}; the answer is the new
    // session's id as a bare integer.
    QCoro::Task<std::optional<qint64>> startSessionFromList(qint64 listId, QString mode);

private:
    std::unique_ptr<QuestionToolCalls> m_listCalls;
};
