#pragma once

#include "core/controllers/base_controller.h"
#include "core/models/favourite_lists_model.h"
#include "core/models/list_model.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class FavouriteListsStore;
class MyListsService;

// The controller of the route "myLists": the user's favourite lists, in the order the screen
// shows them, and their actions. The lists are the lists store's (FavouriteListsStore), which
// every creation, renaming and deletion changes in place; the question cards and the session's
// lists sheet change the same lists, so the screen never shows a copy gone stale. Only the load
// drives the view state; the sheets show their own progress.
class MyListsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the lists route")
    Q_PROPERTY(FavouriteListsModel *lists READ lists CONSTANT)

public:
    // Takes its service and the lists store from the locator (the route table creates it so).
    explicit MyListsController(QObject *parent = nullptr);
    MyListsController(MyListsService *service, FavouriteListsStore *store, QObject *parent = nullptr);

    FavouriteListsModel *lists() const;

    // Turns busy, puts the lists loaded in place of the held ones and turns idle (also on a
    // Failure, which is passed on with the held lists left as they were).
    QCoro::Task<void> getLists();
    // The new list goes at the end.
    QCoro::Task<std::optional<ListModel>> createNewList(QString name);
    // The held list with that id takes `newName` as passed. A list no longer held (the lists
    // were loaded again meanwhile) takes nothing, and nothing is raised.
    QCoro::Task<std::optional<ListModel>> renameList(qint64 listId, QString newName);
    // On true the list leaves.
    QCoro::Task<bool> deleteList(qint64 listId);
    // The new session's id; changes neither the lists nor the state.
    QCoro::Task<std::optional<qint64>> startSessionFromList(qint64 listId, QString mode);

private:
    MyListsService *const m_service;
    FavouriteListsStore *const m_store;
};
