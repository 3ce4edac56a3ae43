/*
 * Forwards the QML singleton's time queries to the shared test support, so QML and C++ tests wait
 * by the same factor and patience. It also reads the QML engine's incubation count and the
 * scheduled polishes, for checks that must wait until the scene has settled.
 */
#include "test_time.h"

#include "support/test_support.h"

#include <QDebug>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QtQuickTest/quicktest.h>

double TestTime::factor() const
{
    return testsupport::timeFactor();
}

int TestTime::patience() const
{
    return int(testsupport::patience().count());
}

void TestTime::drainEvents() const
{
    testsupport::drainEvents();
}

bool TestTime::waitFor(QJSValue condition) const
{
    // A condition that throws ends the wait, and says why (a warning fails the test).
    bool threw = false;
    // Returning true on a throw ends the wait at once; threw then makes the result false.
    const bool held = testsupport::waitFor([&condition, &threw] {
        const QJSValue result = condition.call();
        if (result.isError()) {
            threw = true;
            qWarning().noquote() << "The condition waited for threw:" << result.toString();
            return true;
        }
        return result.toBool();
    });
    return held && !threw;
}

int TestTime::objectsIncubating() const
{
    // Without an engine or an incubation controller, the count reads as 0.
    const QQmlEngine *engine = qmlEngine(this);
    const QQmlIncubationController *controller = engine ? engine->incubationController() : nullptr;
    return controller ? controller->incubatingObjectCount() : 0;
}

bool TestTime::layoutPending(QQuickItem *item) const
{
    // Walks from the item up to the root: a polish scheduled on any ancestor counts.
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        if (QQuickTest::qIsPolishScheduled(p))
            return true;
    }
    return false;
}
