/*
 * Wraps FavouriteListsCalls and applies each successful answer to the single FavouriteListsModel
 * it owns. Two counters drop stale answers. Each load and each wipe bumps m_load, so a load
 * replaces the rows only if no later one started. Only clear bumps m_wipes, so a change is applied
 * only if no wipe came while its call was in flight.
 */
#include "core/services/favourite_lists_store.h"

#include "core/controllers/owner_action.h"
#include "core/services/favourite_lists_calls.h"

FavouriteListsStore::FavouriteListsStore(FavouriteListsCalls *calls, QObject *parent)
    : QObject(parent), m_calls(calls), m_lists(new FavouriteListsModel(this))
{
    Q_ASSERT(m_calls);
}

std::optional<QList<qint64>> FavouriteListsStore::questionsOfList(qint64 listId) const
{
    const std::optional<ListModel> list = m_lists->find(listId);
    return list ? std::optional<QList<qint64>>(list->questions()) : std::nullopt;
}

QCoro::Task<void> FavouriteListsStore::getLists()
{
    // With two loads in flight numbered 1 and 2, if the first answers last then 1 != m_load and
    // its rows are dropped.
    const int load = ++m_load;
    QList<ListModel> lists = co_await alive(this, m_calls->getLists());
    if (load == m_load)
        m_lists->reset(std::move(lists));
}

QCoro::Task<std::optional<ListModel>> FavouriteListsStore::createNewList(QString name)
{
    const int wipes = m_wipes;
    const std::optional<ListModel> list = co_await alive(this, m_calls->createNewList(std::move(name)));
    if (list && wipes == m_wipes)
        m_lists->append(*list);
    co_return list;
}

QCoro::Task<std::optional<ListModel>> FavouriteListsStore::renameList(qint64 listId, QString newName)
{
    const int wipes = m_wipes;
    const std::optional<ListModel> renamed = co_await alive(this, m_calls->renameList(listId, newName));
    // Renaming and question changes go through changeList, which re-checks the wipe counter and
    // looks the row up by id when the answer arrives, since rows may have moved meanwhile.
    if (renamed)
        changeList(listId, wipes, [&newName](ListModel &list) { list.setName(newName); });
    co_return renamed;
}

QCoro::Task<bool> FavouriteListsStore::deleteList(qint64 listId)
{
    const int wipes = m_wipes;
    const bool deleted = co_await alive(this, m_calls->deleteList(listId));
    if (deleted && wipes == m_wipes)
        m_lists->remove(listId);
    co_return deleted;
}

QCoro::Task<bool> FavouriteListsStore::addListQuestion(qint64 listId, qint64 questionId)
{
    const int wipes = m_wipes;
    const bool added = co_await alive(this, m_calls->addListQuestion(listId, questionId));
    if (added)
        changeList(listId, wipes, [questionId](ListModel &list) { list.questions().append(questionId); });
    co_return added;
}

QCoro::Task<bool> FavouriteListsStore::removeListQuestion(qint64 listId, qint64 questionId)
{
    const int wipes = m_wipes;
    const bool removed = co_await alive(this, m_calls->removeListQuestion(listId, questionId));
    if (removed)
        changeList(listId, wipes, [questionId](ListModel &list) { list.questions().removeAll(questionId); });
    co_return removed;
}

void FavouriteListsStore::clear()
{
    // Bumping m_load as well drops an in-flight load's answer, so the departed user's lists cannot
    // come back.
    ++m_load;
    ++m_wipes;
    m_lists->clear();
}

void FavouriteListsStore::changeList(qint64 listId, int wipes, const std::function<void(ListModel &)> &change)
{
    if (wipes != m_wipes)
        return;
    // A negative row means the list is no longer held, and the change is skipped without error.
    const int row = m_lists->rowOf(listId);
    if (row >= 0)
        m_lists->change(row, change);
}
