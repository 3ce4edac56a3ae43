#include "core/ui/widgets/box_shadow.h"

#include "core/ui/widgets/shadow_texture.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The pieces of one shadow, which keep its picture while they show it.
class ShadowNode : public QSGNode
{
public:
    std::shared_ptr<QSGTexture> texture;
};

// One piece along an axis: a stretch of the picture (pixels) drawn over a stretch of the item.
struct Segment
{
    qreal from = 0;
    qreal length = 0;
    qreal at = 0;
    qreal size = 0;
};

// An axis of the shadow's area (`at`, `size`, in the item's units) cut into its pieces: the
// whole picture, or both ends at their size and the middle line stretched between them.
std::vector<Segment> segments(qreal at, qreal size, int pixels, int end, bool stretches, qreal dpr)
{
    if (!stretches)
        return {{0, qreal(pixels), at, size}};
    const qreal endSize = end / dpr;
    return {{0, qreal(end), at, endSize},
            {qreal(end), 1, at + endSize, size - 2 * endSize},
            {qreal(end + 1), qreal(end), at + size - endSize, endSize}};
}

// Cuts from a piece drawn at `target` from `source` what `cover` hides, when what is left is one
// rectangle (the piece is kept whole otherwise); false when the cover hides all of it.
bool cut(QRectF &target, QRectF &source, const QRectF &cover)
{
    if (cover.contains(target))
        return false;
    QRectF kept = target;
    if (cover.left() <= target.left() && cover.right() >= target.right()) {
        if (cover.top() <= target.top() && cover.bottom() > target.top())
            kept.setTop(cover.bottom());
        else if (cover.bottom() >= target.bottom() && cover.top() < target.bottom())
            kept.setBottom(cover.top());
    } else if (cover.top() <= target.top() && cover.bottom() >= target.bottom()) {
        if (cover.left() <= target.left() && cover.right() > target.left())
            kept.setLeft(cover.right());
        else if (cover.right() >= target.right() && cover.left() < target.right())
            kept.setRight(cover.left());
    }
    if (kept == target)
        return true;
    const qreal sx = source.width() / target.width();
    const qreal sy = source.height() / target.height();
    source = QRectF(source.left() + (kept.left() - target.left()) * sx, source.top() + (kept.top() - target.top()) * sy,
                    kept.width() * sx, kept.height() * sy);
    target = kept;
    return true;
}

}  // namespace

BoxShadow::BoxShadow(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void BoxShadow::set(qreal &member, qreal value)
{
    if (qFuzzyCompare(member, value))
        return;
    member = value;
    update();
    emit shapeChanged();
}

void BoxShadow::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    emit shapeChanged();
}

void BoxShadow::setOffsetX(qreal offset)
{
    set(m_offsetX, offset);
}

void BoxShadow::setOffsetY(qreal offset)
{
    set(m_offsetY, offset);
}

void BoxShadow::setBlur(qreal blur)
{
    set(m_blur, std::max<qreal>(blur, 0));
}

void BoxShadow::setSpread(qreal spread)
{
    set(m_spread, spread);
}

void BoxShadow::setRadius(qreal radius)
{
    set(m_radius, std::max<qreal>(radius, 0));
}

void BoxShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void BoxShadow::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged)
        update();
}

QSGNode *BoxShadow::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    const QRectF shadow =
        QRectF(m_offsetX, m_offsetY, width(), height()).adjusted(-m_spread, -m_spread, m_spread, m_spread);
    if (shadow.isEmpty() || m_color.alpha() == 0 || !window()) {
        delete node;
        return nullptr;
    }
    auto *own = static_cast<ShadowNode *>(node);
    if (!own)
        own = new ShadowNode;
    while (QSGNode *piece = own->firstChild()) {
        own->removeChildNode(piece);
        delete piece;
    }

    const qreal dpr = window()->effectiveDevicePixelRatio();
    const ShadowShape shape = ShadowShape::of(shadow.size(), m_radius, m_blur, m_color, dpr);
    own->texture = shadowtextures::texture(window(), shape);
    const qreal margin = shape.margin / dpr;
    const QRectF area = shadow.adjusted(-margin, -margin, margin, margin);
    // Where the box hides what lies under it: all of it but its rounded corners.
    const qreal corner = std::min({m_radius, width() / 2, height() / 2});
    const QRectF tall(corner, 0, width() - 2 * corner, height());
    const QRectF wide(0, corner, width(), height() - 2 * corner);
    for (const Segment &y :
         segments(area.top(), area.height(), shape.size.height(), shape.endY(), shape.stretchesY, dpr)) {
        for (const Segment &x :
             segments(area.left(), area.width(), shape.size.width(), shape.endX(), shape.stretchesX, dpr)) {
            QRectF target(x.at, y.at, x.size, y.size);
            QRectF source(x.from, y.from, x.length, y.length);
            if (target.isEmpty() || !cut(target, source, tall) || !cut(target, source, wide))
                continue;
            QSGImageNode *piece = window()->createImageNode();
            piece->setTexture(own->texture.get());
            piece->setOwnsTexture(false);
            piece->setFiltering(QSGTexture::Nearest);
            piece->setRect(target);
            piece->setSourceRect(source);
            own->appendChildNode(piece);
        }
    }
    return own;
}
