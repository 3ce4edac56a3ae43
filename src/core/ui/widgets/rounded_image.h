#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// A picture in a box with rounded corners: it covers the box (scaled to fill it, centred, what
// passes cut off) and the corners outside the rounding are transparent. Qt Quick clips an item's
// children to its rectangle only, and a mask effect needs a GL scene graph; this item rounds the
// picture itself, so it looks the same with the software renderer and with GL.
//
// `source` is a picture of the network image cache (a URL made by NetworkImages) or a local file
// or resource (a vector picture is drawn at the box's size). Nothing is drawn while no picture
// is had, and a picture that cannot be had prints nothing: `ready` stays false, and the view
// shows what it shows in its place. A new source keeps the last picture on screen until it has
// come.
class RoundedImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // A picture of `source` is drawn.
    Q_PROPERTY(bool ready READ ready NOTIFY statusChanged)
    // The picture of `source` is on its way from the network image cache.
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)

public:
    explicit RoundedImage(QQuickItem *parent = nullptr);

    const QUrl &source() const { return m_source; }
    void setSource(const QUrl &source);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool ready() const { return m_ready; }
    bool loading() const { return m_loading; }

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void radiusChanged();
    void statusChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // Asks for the picture of the source; only the last request is shown.
    void load();
    // A local file or resource, read at the box's size when it is a vector picture.
    QImage readLocal() const;
    void show(const QImage &picture, bool ready, bool loading);
    void setStatus(bool ready, bool loading);
    // The box's size in device pixels.
    QSize pixelSize() const;
    // Redraws the rounded picture for the box's current size.
    void round();

    QUrl m_source;
    qreal m_radius = 0;
    bool m_ready = false;
    bool m_loading = false;
    int m_request = 0;
    // The picture as it came, and the picture as drawn: cut to the box and rounded.
    QImage m_picture;
    QImage m_rounded;
};
