/*
 * Schedules work for after a Qt Quick window swaps its next frame. The work is scheduled on the
 * window directly, or, for an item not yet in a window, once windowChanged gives the item one.
 */
#include "core/platform/after_frame.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

void afterNextFrame(QQuickWindow *window, QObject *context, std::function<void()> action)
{
    // frameSwapped comes from the render thread; the connection's context brings the action to
    // its own thread.
    QObject::connect(window, &QQuickWindow::frameSwapped, context, std::move(action), Qt::SingleShotConnection);
}

void afterNextFrame(QQuickItem *item, QObject *context, std::function<void()> action)
{
    if (QQuickWindow *window = item->window()) {
        afterNextFrame(window, context, std::move(action));
        return;
    }
    // The connection handle is shared so that the lambda can disconnect itself once a window
    // arrives. A null window, from the item leaving its window, keeps it waiting for the next
    // change.
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = QObject::connect(item, &QQuickItem::windowChanged, context,
                                [waiting, context, action = std::move(action)](QQuickWindow *window) {
                                    if (!window)
                                        return;
                                    QObject::disconnect(*waiting);
                                    afterNextFrame(window, context, action);
                                });
}
