#include "core/ui/widgets/tap_taking_area.h"

#include <QGuiApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QPointerEvent>
#include <QStyleHints>

TapTakingArea::TapTakingArea(QQuickItem *parent) : QQuickItem(parent)
{
    setFiltersChildMouseEvents(true);
}

void TapTakingArea::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    m_maybeTap = false;
    // While active, a press that nothing inside takes is the area's own.
    setAcceptedMouseButtons(active ? Qt::LeftButton : Qt::NoButton);
    emit activeChanged();
}

void TapTakingArea::pressed(const QEventPoint &point)
{
    // The same press is seen once for each item it reaches: the first time starts the count.
    if (m_maybeTap && point.pressTimestamp() == m_pressStamp)
        return;
    m_maybeTap = true;
    m_pressStamp = point.pressTimestamp();
    m_pressedAt = point.scenePosition();
    m_held.start();
}

bool TapTakingArea::stillATap(const QEventPoint &point)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    if (m_maybeTap
        && (QLineF(m_pressedAt, point.scenePosition()).length() > hints->startDragDistance()
            || m_held.elapsed() >= hints->mousePressAndHoldInterval()))
        m_maybeTap = false;
    return m_maybeTap;
}

bool TapTakingArea::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        break;
    default:
        return false;
    }
    auto *pointerEvent = static_cast<QPointerEvent *>(event);
    if (!m_active || pointerEvent->pointCount() != 1) {
        m_maybeTap = false;
        return false;
    }
    QEventPoint &point = pointerEvent->point(0);
    if (pointerEvent->isBeginEvent()) {
        pressed(point);
        return false;
    }
    if (!stillATap(point) || !pointerEvent->isEndEvent())
        return false;
    m_maybeTap = false;
    // The tap is this area's: what held the press loses it (a cancelled grab: it does not act),
    // and nothing inside sees the release.
    pointerEvent->setExclusiveGrabber(point, this);
    emit tapped();
    return true;
}

void TapTakingArea::mousePressEvent(QMouseEvent *event)
{
    pressed(event->point(0));
    event->accept();
}

void TapTakingArea::mouseMoveEvent(QMouseEvent *event)
{
    stillATap(event->point(0));
}

void TapTakingArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_active && stillATap(event->point(0)))
        emit tapped();
    m_maybeTap = false;
}

void TapTakingArea::mouseUngrabEvent()
{
    m_maybeTap = false;
}
