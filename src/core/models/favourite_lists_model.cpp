/*
 * Adds lookups by list id, in-place changes and two derived display roles on top of the generic
 * record list; every lookup is a linear scan of records() by id.
 */
#include "core/models/favourite_lists_model.h"

#include "core/extensions/string_extensions.h"

#include <algorithm>

std::optional<ListModel> FavouriteListsModel::find(qint64 listId) const
{
    const int row = rowOf(listId);
    return row < 0 ? std::nullopt : std::optional<ListModel>(at(row));
}

int FavouriteListsModel::rowOf(qint64 listId) const
{
    const auto it = std::find_if(records().cbegin(), records().cend(),
                                 [listId](const ListModel &list) { return list.id() == listId; });
    // The first match wins, so with duplicate ids find and rowOf see only the earliest row, while
    // remove drops all of them.
    return it == records().cend() ? -1 : int(it - records().cbegin());
}

void FavouriteListsModel::remove(qint64 listId)
{
    removeAll([listId](const ListModel &list) { return list.id() == listId; });
}

void FavouriteListsModel::change(int row, const std::function<void(ListModel &)> &change)
{
    ListModel list = at(row);  // shares the held list object: whoever holds it sees the change
    change(list);
    replace(row, std::move(list));
}

QString FavouriteListsModel::displayName(const QString &name)
{
    return StringExtensions::capitalizeFirstLetter(name.trimmed());
}

QVariant FavouriteListsModel::data(const QModelIndex &index, int role) const
{
    if (role != DisplayNameRole && role != QuestionsCountRole)
        return RecordListModel<ListModel>::data(index, role);
    // Only the two derived roles reach this check; an invalid or child index returns an empty
    // variant instead of reading at(row).
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ListModel &list = at(index.row());
    if (role == DisplayNameRole)
        return displayName(list.name());
    // QuestionsCountRole: a list holding ids [3, 7, 9] shows 3.
    return int(list.questions().size());
}

QHash<int, QByteArray> FavouriteListsModel::roleNames() const
{
    QHash<int, QByteArray> roles = RecordListModel<ListModel>::roleNames();
    roles.insert(DisplayNameRole, QByteArrayLiteral("displayName"));
    roles.insert(QuestionsCountRole, QByteArrayLiteral("questionsCount"));
    return roles;
}
