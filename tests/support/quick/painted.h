#pragma once

#include <QColor>
#include <QObject>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the window shows, read from its pixels (module KavroAppTest): the box a control paints
// and the ring a spinner draws, whatever size the item declares. Each call grabs the window
// the item stands in; lengths come back in the item's own units.
class Painted : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The bounding box of the pixels painted in `colour` over `background` (at least three
    // quarters covered; by default the background is what shows at the corner of the area),
    // inside the item's box grown by `margin` on every side: { found, x, y, width, height }
    // relative to the item's top-left corner.
    Q_INVOKABLE QVariantMap box(QQuickItem *item, const QColor &colour, const QVariant &background = {},
                                double margin = 0) const;
    // The ring drawn in `colour` around the middle of the item's box (a spinner's, at whatever
    // angle it has turned to): { found, diameter, stroke, top } where the diameter is the outer
    // one, the stroke the ring's mean thickness and `top` the ring's outer top, from the item's
    // top, had the ring been closed.
    Q_INVOKABLE QVariantMap ring(QQuickItem *item, const QColor &colour) const;
};
