#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QQuickItem>
#include <QSize>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// A picture that covers its box (scaled to fill it, centred, what passes cut off), with rounded
// corners where `radius` asks for them: the corners outside the rounding are transparent. Qt
// Quick clips an item's children to its rectangle only, and a mask effect needs a GL scene graph;
// this item rounds the picture itself, so it looks the same with the software renderer and with
// GL.
//
// The picture is decoded once and kept. It reaches the screen as a texture that the scene graph
// scales to the box: a rounded picture is drawn for the box (cut to it, its corners rounded), a
// square one is a copy reduced to the box's order of size, which the scene graph cuts. The box is
// drawn only when it is shown (a hidden item costs nothing), for the first time at once; while
// the box changes size (a window's resize, a zoom) the scene graph scales the drawing it has, and
// once the size has held for a moment the picture is drawn again for the new box on a worker
// thread: the GUI thread never scales the picture during a resize. `drawnForBox` tells when the
// drawing on screen is made for the box as it stands.
//
// Nothing is drawn while no picture is had, and a picture that cannot be had prints nothing:
// `ready` stays false and the view shows what it shows in its place. `status` gives the state in
// Image's numbers (Image.Null, Image.Ready, Image.Loading), so that views read either alike; a
// picture on screen stays Ready while a newer one of its address is on its way.
class CoveringPicture : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // A picture is drawn.
    Q_PROPERTY(bool ready READ ready NOTIFY statusChanged)
    // A picture is on its way.
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // The picture's own size in pixels, as Image's sourceSize; empty while none is had.
    Q_PROPERTY(QSize sourceSize READ sourceSize NOTIFY statusChanged)
    // The drawing on screen is made for the box as it stands (or there is nothing to draw).
    Q_PROPERTY(bool drawnForBox READ drawnForBox NOTIFY drawnForBoxChanged)

public:
    enum Status { Null = 0, Ready = 1, Loading = 2 };
    Q_ENUM(Status)

    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool ready() const { return m_ready; }
    bool loading() const { return m_loading; }
    Status status() const;
    QSize sourceSize() const { return m_picture.size(); }
    bool drawnForBox() const;

signals:
    void radiusChanged();
    void statusChanged();
    void drawnForBoxChanged();

protected:
    explicit CoveringPicture(QQuickItem *parent = nullptr);

    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;

    // The picture to draw, decoded (null: none), or a picture drawn at each box's size
    // (`ready` with a null picture and `boxPicture` overridden); whether another is on its way.
    void show(const QImage &picture, bool ready, bool loading = false);
    void setLoading(bool loading);

    // Gives a picture that covers a box of the given device pixels, on any thread: it works on
    // copies of what it needs. By default the kept picture, or a copy of it reduced for the box.
    using BoxPicture = std::function<QImage(const QSize &box)>;
    virtual BoxPicture boxPicture() const;

private:
    // What the texture on screen shows, and for which box (device pixels) it was made.
    struct Drawing
    {
        QImage image;
        QSize box;
        qreal corner = 0;
        // Cut to the box and rounded; otherwise the whole picture, which the scene graph cuts.
        bool cut = false;
    };
    static Drawing draw(const BoxPicture &picture, const QSize &box, qreal corner);

    void setStatus(bool ready, bool loading);
    // The box's size in device pixels, and the rounding's radius there.
    QSize pixelSize() const;
    qreal cornerFor(const QSize &box) const;
    bool fits(const QSize &box) const;
    // Forgets the drawing: the next polish draws the picture at once.
    void forgetDrawing();
    void take(Drawing drawing);
    // Draws again for the box on a worker thread, once a resize has settled.
    void drawAgain();

    qreal m_radius = 0;
    bool m_ready = false;
    bool m_loading = false;
    QImage m_picture;
    Drawing m_drawing;
    // The drawing changed since the texture was made.
    bool m_newTexture = false;
    // A drawing made for an older picture or radius is dropped when it comes.
    int m_generation = 0;
    int m_redrawGeneration = 0;
    QTimer m_settle;
    QFutureWatcher<Drawing> m_redrawing;
};
