#pragma once

#include "core/models/favourite_lists_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class FavouriteListsCalls;

// The one owner of the user's favourite lists, in the locator: the lists as records of one
// list model, in the back-end's order with new lists appended. Every load, creation, renaming,
// deletion, and every question put into a list or taken out goes through it; each change
// shows on the rows it touches (the model's row signals). The question card, the session
// card's lists sheet and the lists screen all read it, so none of them ever shows another's
// stale copy. The sign-out wipe empties it.
//
// The lists are emptied only by the sign-out wipe and replaced only by a load that succeeds: a
// load that fails (whichever screen asked for it) leaves the lists held, so that no other screen
// loses the rows it shows. A load's answer is dropped when a later load or a wipe came meanwhile.
// An answer that arrives after a wipe changes nothing: it belongs to the user who left.
class FavouriteListsStore : public QObject
{
    Q_OBJECT

public:
    explicit FavouriteListsStore(FavouriteListsCalls *calls, QObject *parent = nullptr);

    FavouriteListsModel *lists() const { return m_lists; }
    const QList<ListModel> &records() const { return m_lists->records(); }
    // Ids of the questions of the held list with that id; none when it is not held.
    std::optional<QList<qint64>> questionsOfList(qint64 listId) const;

    // Loads the lists and puts them in place of the held ones, in the order given; after a
    // Failure, which reaches the caller, the held lists stay as they were.
    QCoro::Task<void> getLists();
    // The new list goes at the end.
    QCoro::Task<std::optional<ListModel>> createNewList(QString name);
    // The held list with that id takes `newName` as passed (not the back-end's answer). A list
    // no longer held takes nothing, and nothing is raised.
    QCoro::Task<std::optional<ListModel>> renameList(qint64 listId, QString newName);
    // On true every held list with that id leaves.
    QCoro::Task<bool> deleteList(qint64 listId);
    // On success the question id is appended to the list's questions (removed from them, every
    // occurrence). A list no longer held stays as it is: the back-end applied the change, so
    // the action still succeeds.
    QCoro::Task<bool> addListQuestion(qint64 listId, qint64 questionId);
    QCoro::Task<bool> removeListQuestion(qint64 listId, qint64 questionId);

    // The sign-out wipe: the lists of the user who leaves are forgotten.
    void clear();

private:
    // Changes the held list with that id in place, unless a wipe came since `wipes`.
    void changeList(qint64 listId, int wipes, const std::function<void(ListModel &)> &change);

    FavouriteListsCalls *const m_calls;
    FavouriteListsModel *const m_lists;
    // Counts the loads (and wipes): a load's answer lands only while it is the last one.
    int m_load = 0;
    int m_wipes = 0;
};
