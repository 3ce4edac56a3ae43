#pragma once

#include "core/controllers/base_controller.h"
#include "core/models/list_model.h"
#include "features/my_lists/models/favourite_lists_model.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class MyListsService;

// The controller of the route "myLists": the user's favourite lists, in the order the screen
// shows them, and their actions. `lists` is one object for the controller's whole life; after
// a creation, a renaming or a deletion it changes in place instead of being loaded again.
// Only the load drives the view state; the sheets show their own progress.
class MyListsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the lists route")
    Q_PROPERTY(FavouriteListsModel *lists READ lists CONSTANT)

public:
    // Takes its service from the locator (the route table creates it so).
    explicit MyListsController(QObject *parent = nullptr);
    explicit MyListsController(MyListsService *service, QObject *parent = nullptr);

    FavouriteListsModel *lists() const { return m_lists; }

    // Empties the lists and turns busy, then fills them and turns idle (also on a Failure,
    // which is passed on with the lists left empty).
    QCoro::Task<void> getLists();
    // The new list goes at the end.
    QCoro::Task<std::optional<ListModel>> createNewList(QString name, int sheetId = 0);
    // The held list with that id takes `newName` as passed. A list no longer held (the lists
    // were loaded again meanwhile) takes nothing, and nothing is raised.
    QCoro::Task<std::optional<ListModel>> renameList(qint64 listId, QString newName, int sheetId = 0);
    // On true the list leaves.
    QCoro::Task<bool> deleteList(qint64 listId);
    // Holds the given lists themselves (shared with whoever else holds them), in their order.
    void updateListsLocally(const QList<ListModel> &lists);
    // The new session's id; changes neither the lists nor the state.
    QCoro::Task<std::optional<qint64>> startSessionFromList(qint64 listId, QString mode);

private:
    MyListsService *const m_service;
    FavouriteListsModel *const m_lists;
};
