#include "core/ui/widgets/covering_picture.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtConcurrent>

#include <algorithm>
#include <utility>

namespace {

// A reduced copy stands between half and a quarter of the picture's scale for the box: a box
// that grows past it, or shrinks far below it, gets a new one.
constexpr int reductionHeadroom = 2;

// How long a box keeps its size before the picture is drawn again for it: a resize's steps
// come closer together.
constexpr int settleMs = 150;

bool covers(const QSize &picture, const QSize &box)
{
    return picture.width() >= box.width() && picture.height() >= box.height();
}

// The picture, or a copy of it reduced to the box's order of size.
QImage reducedFor(const QImage &picture, const QSize &box)
{
    if (picture.isNull())
        return {};
    const QSize cover = picture.size().scaled(box, Qt::KeepAspectRatioByExpanding);
    // Small enough to be scaled as it is.
    if (covers(cover * reductionHeadroom, picture.size()))
        return picture;
    return picture.scaled(cover * reductionHeadroom, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

// The middle of a picture of `picture` pixels that has the box's proportions.
QRectF middleOf(const QSize &picture, const QSizeF &box)
{
    const QSizeF cut = box.scaled(QSizeF(picture), Qt::KeepAspectRatio);
    return QRectF((picture.width() - cut.width()) / 2, (picture.height() - cut.height()) / 2, cut.width(), cut.height());
}

}  // namespace

CoveringPicture::CoveringPicture(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &CoveringPicture::drawAgain);
    connect(&m_redrawing, &QFutureWatcher<Drawing>::finished, this, [this] {
        if (m_redrawGeneration != m_generation)
            return;
        take(m_redrawing.result());
        // A box that changed again meanwhile waits for its own drawing.
        polish();
    });
}

void CoveringPicture::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    forgetDrawing();
}

CoveringPicture::Status CoveringPicture::status() const
{
    if (m_ready)
        return Ready;
    return m_loading ? Loading : Null;
}

bool CoveringPicture::drawnForBox() const
{
    const QSize box = pixelSize();
    return !m_ready || box.isEmpty() || (!m_drawing.box.isEmpty() && fits(box));
}

void CoveringPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    // The scene graph scales the drawing at once; the picture is drawn again once the size holds.
    if (m_ready && isVisible()) {
        update();
        polish();
    }
    emit drawnForBoxChanged();
}

void CoveringPicture::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange || change == ItemVisibleHasChanged) {
        update();
        polish();
        emit drawnForBoxChanged();
    }
}

void CoveringPicture::show(const QImage &picture, bool ready, bool loading)
{
    m_picture = picture;
    forgetDrawing();
    setStatus(ready, loading);
    emit drawnForBoxChanged();
}

void CoveringPicture::setLoading(bool loading)
{
    setStatus(m_ready, loading);
}

void CoveringPicture::setStatus(bool ready, bool loading)
{
    if (m_ready == ready && m_loading == loading)
        return;
    m_ready = ready;
    m_loading = loading;
    emit statusChanged();
}

QSize CoveringPicture::pixelSize() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

qreal CoveringPicture::cornerFor(const QSize &box) const
{
    const qreal ratio = width() > 0 ? box.width() / width() : 1.0;
    return std::min(m_radius * ratio, std::min(box.width(), box.height()) / 2.0);
}

bool CoveringPicture::fits(const QSize &box) const
{
    if (m_drawing.box == box && qFuzzyCompare(1 + m_drawing.corner, 1 + cornerFor(box)))
        return true;
    // A picture the scene graph cuts serves a box as long as it is of the box's order of size.
    if (m_drawing.cut || cornerFor(box) > 0)
        return false;
    const QSize cover = m_drawing.image.size().scaled(box, Qt::KeepAspectRatioByExpanding);
    return covers(m_drawing.image.size(), cover)
           && !covers(m_drawing.image.size(), cover * (reductionHeadroom * reductionHeadroom));
}

CoveringPicture::BoxPicture CoveringPicture::boxPicture() const
{
    return [picture = m_picture](const QSize &box) { return reducedFor(picture, box); };
}

CoveringPicture::Drawing CoveringPicture::draw(const BoxPicture &boxPicture, const QSize &box, qreal corner)
{
    Drawing drawing{{}, box, corner, corner > 0};
    const QImage picture = boxPicture(box);
    if (picture.isNull() || !drawing.cut) {
        drawing.image = picture;
        return drawing;
    }
    const QImage covering = picture.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QImage cut = covering.copy((covering.width() - box.width()) / 2, (covering.height() - box.height()) / 2,
                                     box.width(), box.height());
    drawing.image = QImage(box, QImage::Format_ARGB32_Premultiplied);
    drawing.image.fill(Qt::transparent);
    QPainter rounding(&drawing.image);
    rounding.setRenderHint(QPainter::Antialiasing);
    rounding.setPen(Qt::NoPen);
    rounding.setBrush(cut);
    rounding.drawRoundedRect(QRectF(QPointF(0, 0), box), corner, corner);
    return drawing;
}

void CoveringPicture::forgetDrawing()
{
    ++m_generation;
    m_settle.stop();
    m_drawing = {};
    m_newTexture = true;
    update();
    polish();
}

void CoveringPicture::take(Drawing drawing)
{
    m_drawing = std::move(drawing);
    m_newTexture = true;
    update();
    emit drawnForBoxChanged();
}

void CoveringPicture::updatePolish()
{
    const QSize box = pixelSize();
    if (!m_ready || box.isEmpty() || !isVisible())
        return;
    // The first drawing of a picture: at once, so that it comes with the status that shows it.
    if (m_drawing.box.isEmpty()) {
        take(draw(boxPicture(), box, cornerFor(box)));
        return;
    }
    if (fits(box))
        m_settle.stop();
    else
        m_settle.start();
}

void CoveringPicture::drawAgain()
{
    const QSize box = pixelSize();
    if (!m_ready || box.isEmpty() || !isVisible() || fits(box))
        return;
    m_redrawGeneration = m_generation;
    m_redrawing.setFuture(QtConcurrent::run(
        [picture = boxPicture(), box, corner = cornerFor(box)] { return draw(picture, box, corner); }));
}

QSGNode *CoveringPicture::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    if (!m_ready || m_drawing.image.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    // A new drawing comes with a node of its own, which owns its texture.
    if (!node || m_newTexture) {
        delete node;
        // A drawing made for the box is drawn at about its size; a picture the scene graph cuts
        // may be drawn far smaller (a zoomed-out viewer).
        QQuickWindow::CreateTextureOptions options;
        if (!m_drawing.cut)
            options |= QQuickWindow::TextureHasMipmaps;
        if (m_drawing.image.hasAlphaChannel())
            options |= QQuickWindow::TextureHasAlphaChannel;
        node = window()->createImageNode();
        node->setTexture(window()->createTextureFromImage(m_drawing.image, options));
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        node->setMipmapFiltering(m_drawing.cut ? QSGTexture::None : QSGTexture::Linear);
        m_newTexture = false;
    }
    node->setRect(boundingRect());
    node->setSourceRect(m_drawing.cut ? QRectF(QPointF(0, 0), m_drawing.image.size())
                                      : middleOf(m_drawing.image.size(), size()));
    return node;
}
