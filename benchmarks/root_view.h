#pragma once
// What the benchmarks on the real root view share: the page the route stack shows, and a wait
// for the window to draw after a change.
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "support/test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace rootview {

// Before the application object: the Material style, and each frame drawn on the GUI thread,
// after the scene it shows, by Mesa's software rasteriser on the thread that renders, so that a
// step's processor time is all its cost.
inline void drawOnTheGuiThread()
{
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    if (!qEnvironmentVariableIsSet("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    if (!qEnvironmentVariableIsSet("LP_NUM_THREADS"))
        qputenv("LP_NUM_THREADS", "0");
}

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

// The application's root view at 1,280 x 800, shown, once it has left the splash screen. The
// caller deletes it.
inline QQuickWindow *open(QQmlEngine &engine)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kavro/App/App.qml")));
    auto *window = qobject_cast<QQuickWindow *>(
        component.createWithInitialProperties({{QStringLiteral("width"), 1280}, {QStringLiteral("height"), 800}}));
    if (!window)
        qFatal("%s", qPrintable(component.errorString()));
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("the root view was not shown");
    (void)QTest::qWaitFor(
        [] { return locator().get<NavigationService>()->currentRouteName() != QStringLiteral("splash"); },
        testsupport::benchmarkStepLimitMs());
    return window;
}

}  // namespace rootview
