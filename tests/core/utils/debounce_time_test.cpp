#include "core/utils/debounce_time.h"

#include "support/manual_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(DebounceTime, RunsTheLastActionOnceAfterTheBurst)
{
    testsupport::ManualClock clock;
    DebounceTime debounce(150);
    QStringList runs;
    for (const char *name : {"first", "second", "third"}) {
        debounce.run([&, name] { runs.append(QString::fromLatin1(name)); });
        clock.advance(40ms);
    }
    clock.advance(109ms);  // 149 ms after the last call
    EXPECT_TRUE(runs.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(runs, QStringList{QStringLiteral("third")});
    clock.advance(1h);
    EXPECT_EQ(runs, QStringList{QStringLiteral("third")});
}

TEST(DebounceTime, SeparateBurstsRunSeparately)
{
    testsupport::ManualClock clock;
    DebounceTime debounce(30);
    int runs = 0;
    debounce.run([&] { ++runs; });
    clock.advance(30ms);
    EXPECT_EQ(runs, 1);
    debounce.run([&] { ++runs; });
    clock.advance(30ms);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(debounce.milliseconds(), 30);
}

TEST(DebounceTime, AnActionMayStartTheNextRun)
{
    testsupport::ManualClock clock;
    DebounceTime debounce(30);
    int runs = 0;
    std::function<void()> again = [&] {
        if (++runs < 3)
            debounce.run(again);
    };
    debounce.run(again);
    clock.advance(89ms);
    EXPECT_EQ(runs, 2);
    clock.advance(1ms);
    EXPECT_EQ(runs, 3);
}

}  // namespace
