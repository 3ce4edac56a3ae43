#pragma once

#include <QElapsedTimer>
#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// An area that, while `active`, takes the taps made over what it holds: a press released near
// where it began, before the long-press time, goes to `tapped` and to nothing inside. Whatever
// held that press (a card's tap handler, a button) lets go of it without acting. Every other
// gesture goes on as usual: a list inside still scrolls, a card can still be pressed and held.
// A tap on a spot where nothing inside takes the press is the area's too.
class TapTakingArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    explicit TapTakingArea(QQuickItem *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);

signals:
    void activeChanged();
    void tapped();

protected:
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    // A press begins (each time it is seen).
    void pressed(const QEventPoint &point);
    // Whether the press under way can still end as a tap, now that it is at `point`.
    bool stillATap(const QEventPoint &point);

    bool m_active = false;
    // The press under way may still end as a tap.
    bool m_maybeTap = false;
    QPointF m_pressedAt;
    ulong m_pressStamp = 0;
    QElapsedTimer m_held;
};
