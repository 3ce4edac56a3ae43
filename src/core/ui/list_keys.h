#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The keys that move a list's current row, as in any list: Up and Down by one row, Page Up and
// Page Down by the rows a view holds, Home and End to the first and the last row. The list then
// scrolls only as far as it must to show that row whole (ListView.Contain).
class ListKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The row that `key` (with `modifiers`, which must be none but the keypad's) makes current in
    // a list of `count` rows whose current row is `current` and whose view holds `rowsPerPage`
    // rows; -1 when the key does not move the current row.
    Q_INVOKABLE static int target(int key, int modifiers, int current, int count, int rowsPerPage);
};
