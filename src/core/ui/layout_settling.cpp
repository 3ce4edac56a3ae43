#include "layout_settling.h"

#include <QQuickItem>

namespace {

// Enough for a layout in a layout in a layout; a text finds its height in the round after the
// one that gave it its width.
constexpr int maxRounds = 4;

void polishLayouts(QQuickItem *item)
{
    if (item->inherits("QQuickLayout"))
        item->ensurePolished();
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        polishLayouts(child);
}

}  // namespace

void LayoutSettling::settle(QQuickItem *item) const
{
    if (!item)
        return;
    for (int round = 0; round < maxRounds; ++round) {
        const qreal before = item->implicitHeight();
        polishLayouts(item);
        if (qFuzzyCompare(item->implicitHeight() + 1, before + 1))
            return;
    }
}
