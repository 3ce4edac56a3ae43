#pragma once
// What the benchmarks on the real root view share: the page the route stack shows, and a wait
// for the window to draw after a change.
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace rootview {

inline QQuickItem *routeStack(QQuickWindow *window)
{
    return window->findChild<QQuickItem *>(QStringLiteral("routeStack"));
}

inline QQuickItem *currentPage(QQuickWindow *window)
{
    QQuickItem *stack = routeStack(window);
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

// Runs the event loop until the window has drawn a frame (for at most five seconds).
inline void waitForFrame(QQuickWindow *window)
{
    bool drawn = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { drawn = true; });
    window->contentItem()->update();
    window->requestUpdate();
    (void)QTest::qWaitFor([&] { return drawn; }, 5000);
    QObject::disconnect(connection);
}

}  // namespace rootview
