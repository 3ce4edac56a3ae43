#pragma once

#include "core/models/list_model.h"
#include "core/network/api_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class EncryptionService;
class UnauthorizedUserService;

// The back-end calls of the user's favourite lists: read them, create, rename and delete one,
// put a question into a list and take it out. Each throws Failure only; a call that answers
// true never answers false. The calls made from a sheet (a new name) take that sheet's overlay
// id: a 401 closes that sheet, and only while it is still open.
//
// The question-tool calls (QuestionToolCalls) are built on them, and the lists store
// (FavouriteListsStore) is the one that makes them.
class FavouriteListsCalls
{
public:
    FavouriteListsCalls(const EncryptionService *encryption, UnauthorizedUserService *unauthorizedUser);
    virtual ~FavouriteListsCalls();
    FavouriteListsCalls(const FavouriteListsCalls &) = delete;
    FavouriteListsCalls &operator=(const FavouriteListsCalls &) = delete;

    static inline const QString nameExists = QStringLiteral("Ce nom existe déjà");

    // GET "/lists".
    QCoro::Task<QList<ListModel>> getLists();
    // POST "/lists" {"name": name}; "Ce nom existe déjà" for a name the user already has.
    QCoro::Task<std::optional<ListModel>> createNewList(QString name);
    // PUT "/lists/<id>/renamelist" {"newName": newName}; the same failures as a creation.
    QCoro::Task<std::optional<ListModel>> renameList(qint64 listId, QString newName);
    // DELETE "/lists/<id>"; any 200 answer is a success, whatever its body.
    QCoro::Task<bool> deleteList(qint64 listId);
    // POST "/lists/<id>/addquestion/<question id>", without body.
    QCoro::Task<bool> addListQuestion(qint64 listId, qint64 questionId);
    // DELETE "/lists/<id>/questions/<question id>".
    QCoro::Task<bool> removeListQuestion(qint64 listId, qint64 questionId);

protected:
    // The answer of a call that answers true on any 200 answer, whatever its body (the road's
    // readers are plain functions).
    static bool anyAnswer(const QString &body);

    network::ApiClient m_client;
};
