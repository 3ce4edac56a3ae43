#include "test_time.h"

#include "support/test_support.h"

#include <QQmlEngine>
#include <QQmlIncubationController>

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

int TestTime::objectsIncubating() const
{
    const QQmlEngine *engine = qmlEngine(this);
    const QQmlIncubationController *controller = engine ? engine->incubationController() : nullptr;
    return controller ? controller->incubatingObjectCount() : 0;
}
