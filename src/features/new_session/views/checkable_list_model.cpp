#include "features/new_session/views/checkable_list_model.h"

void CheckableListModel::setRows(QList<Row> rows)
{
    for (Row &row : rows)
        row.checked = m_checked.contains(row.value);
    reset(std::move(rows));
}

void CheckableListModel::setChecked(const QList<qint64> &checkedValues)
{
    m_checked = QSet<qint64>(checkedValues.cbegin(), checkedValues.cend());
    for (int row = 0; row < count(); ++row) {
        Row record = at(row);
        const bool checked = m_checked.contains(record.value);
        if (record.checked != checked) {
            record.checked = checked;
            replace(row, std::move(record));
        }
    }
}
