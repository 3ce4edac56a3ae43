#include "features/my_lists/models/favourite_lists_model.h"

#include "core/extensions/string_extensions.h"

ListModel *FavouriteListsModel::find(qint64 listId)
{
    for (ListModel &list : m_lists) {
        if (list.id() == listId)
            return &list;
    }
    return nullptr;
}

void FavouriteListsModel::replace(QList<ListModel> lists)
{
    beginResetModel();
    m_lists = std::move(lists);
    endResetModel();
    emit countChanged();
}

void FavouriteListsModel::append(const ListModel &list)
{
    beginInsertRows({}, int(m_lists.size()), int(m_lists.size()));
    m_lists.append(list);
    endInsertRows();
    emit countChanged();
}

void FavouriteListsModel::remove(qint64 listId)
{
    for (qsizetype row = m_lists.size() - 1; row >= 0; --row) {
        if (m_lists[row].id() != listId)
            continue;
        beginRemoveRows({}, int(row), int(row));
        m_lists.removeAt(row);
        endRemoveRows();
    }
    emit countChanged();
}

void FavouriteListsModel::refresh()
{
    if (!m_lists.isEmpty())
        emit dataChanged(index(0), index(int(m_lists.size()) - 1));
}

QString FavouriteListsModel::displayName(const QString &name)
{
    return StringExtensions::capitalizeFirstLetter(name.trimmed());
}

int FavouriteListsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lists.size());
}

QVariant FavouriteListsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lists.size())
        return {};
    const ListModel &list = m_lists[index.row()];
    switch (role) {
    case ListRole:
        return QVariant::fromValue(list);
    case ListIdRole:
        return list.id();
    case NameRole:
        return list.name();
    case DisplayNameRole:
        return displayName(list.name());
    case QuestionsCountRole:
        return int(list.questions().size());
    default:
        return {};
    }
}

QHash<int, QByteArray> FavouriteListsModel::roleNames() const
{
    return {{ListRole, "list"},
            {ListIdRole, "listId"},
            {NameRole, "name"},
            {DisplayNameRole, "displayName"},
            {QuestionsCountRole, "questionsCount"}};
}

QVariant FavouriteListsModel::listAt(int row) const
{
    return row >= 0 && row < m_lists.size() ? QVariant::fromValue(m_lists[row]) : QVariant();
}
