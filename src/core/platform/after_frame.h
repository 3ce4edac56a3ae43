#pragma once

#include <functional>

class QObject;
class QQuickItem;
class QQuickWindow;

// Work that can wait for the screen: it runs once the window has drawn its next frame (at
// start-up, its first), so that it is not on the way to that frame. `action` runs once, on the
// thread of `context`, and not at all when `context` has gone by then.
void afterNextFrame(QQuickWindow *window, QObject *context, std::function<void()> action);
// The same for the window that shows `item`, once the item is in one.
void afterNextFrame(QQuickItem *item, QObject *context, std::function<void()> action);
