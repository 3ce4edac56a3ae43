/*
 * Adds lookups by id and two computed roles to the generic record model. find and remove work by
 * list id. displayName and questionsCount are computed each time a row is read. refresh signals
 * every row as changed so that views read them again.
 */
#include "features/my_lists/models/favourite_lists_model.h"

#include "core/extensions/string_extensions.h"

std::optional<ListModel> FavouriteListsModel::find(qint64 listId) const
{
    for (const ListModel &list : records()) {
        if (list.id() == listId)
            return list;
    }
    return std::nullopt;
}

void FavouriteListsModel::remove(qint64 listId)
{
    // removeFirst is repeated until it finds no match, so every list with a duplicate id goes.
    while (removeFirst([listId](const ListModel &list) { return list.id() == listId; })) {
    }
}

void FavouriteListsModel::refresh()
{
    // An empty model emits nothing, because index(count() - 1) would be index(-1).
    if (!isEmpty())
        emit dataChanged(index(0), index(count() - 1));
}

QString FavouriteListsModel::displayName(const QString &name)
{
    // For example, "  révisions " becomes "Révisions".
    return StringExtensions::capitalizeFirstLetter(name.trimmed());
}

QVariant FavouriteListsModel::data(const QModelIndex &index, int role) const
{
    // Roles other than the two computed ones are answered by the base model.
    if (role != DisplayNameRole && role != QuestionsCountRole)
        return RecordListModel<ListModel>::data(index, role);
    // Invalid or out-of-range indexes give an empty QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ListModel &list = at(index.row());
    if (role == DisplayNameRole)
        return displayName(list.name());
    // QuestionsCountRole: the number of questions in the list, as an int.
    return int(list.questions().size());
}

QHash<int, QByteArray> FavouriteListsModel::roleNames() const
{
    QHash<int, QByteArray> roles = RecordListModel<ListModel>::roleNames();
    roles.insert(DisplayNameRole, QByteArrayLiteral("displayName"));
    roles.insert(QuestionsCountRole, QByteArrayLiteral("questionsCount"));
    return roles;
}

QVariant FavouriteListsModel::listAt(int row) const
{
    // A row outside 0..count()-1 gives a null QVariant.
    return row >= 0 && row < count() ? QVariant::fromValue(at(row)) : QVariant();
}
