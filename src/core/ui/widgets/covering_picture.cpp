#include "core/ui/widgets/covering_picture.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>

namespace {

// A reduced copy stands between half and a quarter of the picture's scale for the box: a box
// that grows past it, or shrinks far below it, gets a new one.
constexpr int reductionHeadroom = 2;

bool covers(const QSize &picture, const QSize &box)
{
    return picture.width() >= box.width() && picture.height() >= box.height();
}

}  // namespace

CoveringPicture::CoveringPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CoveringPicture::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    redraw();
}

CoveringPicture::Status CoveringPicture::status() const
{
    if (m_ready)
        return Ready;
    return m_loading ? Loading : Null;
}

void CoveringPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Drawn again when it is next painted, once for however many changes come before.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void CoveringPicture::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        update();
}

void CoveringPicture::show(const QImage &picture, bool ready, bool loading)
{
    m_picture = picture;
    m_reduced = QImage();
    redraw();
    setStatus(ready, loading);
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

void CoveringPicture::redraw()
{
    m_drawn = QImage();
    m_drawnSize = QSize();
    update();
}

QSize CoveringPicture::pixelSize() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

QImage CoveringPicture::atBoxSize(const QSize &box)
{
    if (m_picture.isNull())
        return {};
    const QSize cover = m_picture.size().scaled(box, Qt::KeepAspectRatioByExpanding);
    // Small enough to be scaled as it is.
    if (covers(cover * reductionHeadroom, m_picture.size()))
        return m_picture;
    if (m_reduced.isNull() || !covers(m_reduced.size(), cover)
        || covers(m_reduced.size(), cover * reductionHeadroom * reductionHeadroom)) {
        m_reduced = m_picture.scaled(cover * reductionHeadroom, Qt::KeepAspectRatioByExpanding,
                                     Qt::SmoothTransformation);
    }
    return m_reduced;
}

void CoveringPicture::paint(QPainter *painter)
{
    if (!m_ready)
        return;
    const QSize box = pixelSize();
    if (box.isEmpty())
        return;
    if (m_drawnSize != box) {
        m_drawnSize = box;
        m_drawn = QImage();
        const QImage picture = atBoxSize(box);
        if (!picture.isNull()) {
            const QImage covering = picture.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            const QImage cut = covering.copy((covering.width() - box.width()) / 2,
                                             (covering.height() - box.height()) / 2, box.width(), box.height());
            m_drawn = QImage(box, QImage::Format_ARGB32_Premultiplied);
            m_drawn.fill(Qt::transparent);
            QPainter rounding(&m_drawn);
            rounding.setRenderHint(QPainter::Antialiasing);
            rounding.setPen(Qt::NoPen);
            rounding.setBrush(cut);
            const qreal ratio = width() > 0 ? box.width() / width() : 1.0;
            const qreal corner = std::min(m_radius * ratio, std::min(box.width(), box.height()) / 2.0);
            rounding.drawRoundedRect(QRectF(QPointF(0, 0), box), corner, corner);
        }
    }
    if (m_drawn.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), m_drawn);
}
