#include "test_time.h"

#include "support/test_support.h"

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
