#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Rows of checkboxes for a wizard step: a value (an id or a year), its label and whether it is
// ticked. The step's state decides the rows and the ticks; a change of ticks updates only the
// rows concerned, so the list keeps its place.
class CheckableListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Row
    {
        qint64 value = 0;
        QString label;
    };

    // In QML: rowValue, rowLabel, rowChecked.
    enum Role { ValueRole = Qt::UserRole + 1, LabelRole, CheckedRole };

    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<Row> rows);
    void setChecked(const QList<qint64> &checkedValues);

    int count() const { return int(m_rows.size()); }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<Row> m_rows;
    QSet<qint64> m_checked;
};
