#pragma once

#include "core/models/record_list_model.h"

#include <QList>
#include <QSet>
#include <QString>

// One checkbox row of a wizard step: a value (an id or a year), its label and whether it is
// ticked. In QML: rowValue, rowLabel, rowChecked.
struct CheckableRow
{
    Q_GADGET
    Q_PROPERTY(qint64 rowValue MEMBER value CONSTANT)
    Q_PROPERTY(QString rowLabel MEMBER label CONSTANT)
    Q_PROPERTY(bool rowChecked MEMBER checked CONSTANT)

public:
    qint64 value = 0;
    QString label;
    bool checked = false;
};

// Rows of checkboxes for a wizard step. The step's state decides the rows and the ticks; a
// change of ticks updates only the rows concerned, so the list keeps its place.
class CheckableListModel : public RecordListModel<CheckableRow>
{
public:
    using Row = CheckableRow;
    using RecordListModel<CheckableRow>::RecordListModel;

    // The ticks set last apply to the new rows too.
    void setRows(QList<Row> rows);
    void setChecked(const QList<qint64> &checkedValues);

private:
    QSet<qint64> m_checked;
};
