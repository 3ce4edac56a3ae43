#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Lays out at once the Qt Quick layouts inside an item that has just been made. A layout gives
// its children their widths only when the window polishes it, so a wrapped text made inside
// one first measures its height at the wrong width and only finds its true height a moment
// later. A list that places such a row by the height it had when made, then moves every row
// as the height settles, can keep making and dropping rows at its edge without end. A row
// settled when made has its true height from the start.
class LayoutSettling : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Lays out the shown layouts under `item`, outer ones first, until its height holds.
    Q_INVOKABLE void settle(QQuickItem *item) const;
};
