#pragma once

#include <QtGlobal>

#include <algorithm>

// Where a list view stands over its content, from the view's own figures (a ListView's
// `contentY`, `originY`, margins, `contentHeight` and `height`).
struct ListScrollMetrics
{
    qreal contentY = 0;
    qreal originY = 0;
    qreal topMargin = 0;
    qreal bottomMargin = 0;
    qreal contentHeight = 0;
    qreal height = 0;

    // How far the view has scrolled from its top, and the most it can.
    qreal offset() const { return contentY + topMargin - originY; }
    qreal maxOffset() const { return std::max<qreal>(0, contentHeight + topMargin + bottomMargin - height); }
    // At the very end (half a pixel of rounding allowed), also when the content does not fill
    // the view.
    bool isAtEnd() const { return offset() >= maxOffset() - 0.5; }
    // Scrolled away from the top with content left below.
    bool isScrolledWithMoreBelow() const { return maxOffset() - offset() > 0 && offset() > 0; }
};
