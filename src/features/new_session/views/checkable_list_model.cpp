#include "features/new_session/views/checkable_list_model.h"

void CheckableListModel::setRows(QList<Row> rows)
{
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void CheckableListModel::setChecked(const QList<qint64> &checkedValues)
{
    const QSet<qint64> checked(checkedValues.cbegin(), checkedValues.cend());
    const QSet<qint64> previous = std::exchange(m_checked, checked);
    for (int row = 0; row < m_rows.size(); ++row) {
        const qint64 value = m_rows[row].value;
        if (previous.contains(value) != checked.contains(value))
            emit dataChanged(index(row), index(row), {CheckedRole});
    }
}

int CheckableListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CheckableListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case ValueRole:
        return row.value;
    case LabelRole:
        return row.label;
    case CheckedRole:
        return m_checked.contains(row.value);
    default:
        return {};
    }
}

QHash<int, QByteArray> CheckableListModel::roleNames() const
{
    return {{ValueRole, "rowValue"}, {LabelRole, "rowLabel"}, {CheckedRole, "rowChecked"}};
}
