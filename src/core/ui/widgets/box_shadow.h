#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The soft shadow of a rounded box: the box's shape moved by (`offsetX`, `offsetY`), grown by
// `spread`, blurred over `blur` (a blur radius, a Gaussian of deviation blur / sqrt(3) + 1/2) in
// `color`. The item takes the box's place and size, under it; the shadow reaches past the item.
//
// The box above is taken as opaque: the shadow is drawn where it shows round the box, and the
// part the box covers is left out. It is cut from a picture made once per shape, colour and
// pixel ratio and shared by every shadow of the window (its rounded ends and a line between
// them that stretches along a long side), so drawing one costs the same whatever the box's size,
// with the software renderer and with GL alike.
class BoxShadow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY shapeChanged)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY shapeChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shapeChanged)
    Q_PROPERTY(qreal spread READ spread WRITE setSpread NOTIFY shapeChanged)
    // The box's corner radius (at most half its shorter side).
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)

public:
    explicit BoxShadow(QQuickItem *parent = nullptr);

    const QColor &color() const { return m_color; }
    void setColor(const QColor &color);
    qreal offsetX() const { return m_offsetX; }
    void setOffsetX(qreal offset);
    qreal offsetY() const { return m_offsetY; }
    void setOffsetY(qreal offset);
    qreal blur() const { return m_blur; }
    void setBlur(qreal blur);
    qreal spread() const { return m_spread; }
    void setSpread(qreal spread);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

signals:
    void shapeChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void set(qreal &member, qreal value);

    QColor m_color{Qt::black};
    qreal m_offsetX = 0;
    qreal m_offsetY = 0;
    qreal m_blur = 0;
    qreal m_spread = 0;
    qreal m_radius = 0;
};
