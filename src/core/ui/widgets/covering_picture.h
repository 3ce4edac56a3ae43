#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QSize>
#include <QtQml/qqmlregistration.h>

// A picture that covers its box (scaled to fill it, centred, what passes cut off), with rounded
// corners where `radius` asks for them: the corners outside the rounding are transparent. Qt
// Quick clips an item's children to its rectangle only, and a mask effect needs a GL scene graph;
// this item rounds the picture itself, so it looks the same with the software renderer and with
// GL.
//
// The picture is decoded once and kept. The box is drawn only when it is painted (a hidden item
// costs nothing), from a copy reduced once to the box's order of size, and the picture as drawn
// is kept for the box's size: a repaint at the same size draws it again as it is, and a resize
// scales from the reduced copy, not from the whole picture.
//
// Nothing is drawn while no picture is had, and a picture that cannot be had prints nothing:
// `ready` stays false and the view shows what it shows in its place. `status` gives the state in
// Image's numbers (Image.Null, Image.Ready, Image.Loading), so that views read either alike; a
// picture on screen stays Ready while a newer one of its address is on its way.
class CoveringPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // A picture is drawn.
    Q_PROPERTY(bool ready READ ready NOTIFY statusChanged)
    // A picture is on its way.
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    enum Status { Null = 0, Ready = 1, Loading = 2 };
    Q_ENUM(Status)

    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool ready() const { return m_ready; }
    bool loading() const { return m_loading; }
    Status status() const;

    void paint(QPainter *painter) override;

signals:
    void radiusChanged();
    void statusChanged();

protected:
    explicit CoveringPicture(QQuickItem *parent = nullptr);

    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

    // The picture to draw, decoded (null: none), or a picture drawn at each box's size
    // (`ready` with a null picture and `atBoxSize` overridden); whether another is on its way.
    void show(const QImage &picture, bool ready, bool loading = false);
    void setLoading(bool loading);
    // The picture to cover a box of `box` device pixels with. By default the kept picture, or
    // its reduced copy; a vector picture is read again at the box's size.
    virtual QImage atBoxSize(const QSize &box);

private:
    void setStatus(bool ready, bool loading);
    // The box's size in device pixels.
    QSize pixelSize() const;
    // Forgets the picture as drawn, and asks for a repaint.
    void redraw();

    qreal m_radius = 0;
    bool m_ready = false;
    bool m_loading = false;
    // The picture as it came, and its copy reduced for the last box (null when the picture is
    // small enough to be drawn from).
    QImage m_picture;
    QImage m_reduced;
    // The picture as drawn: cut to the box and rounded, for the box's size and radius.
    QImage m_drawn;
    QSize m_drawnSize;
};
