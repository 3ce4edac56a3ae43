#include "core/utils/debounce_time.h"

#include "support/test_support.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::spin;

namespace {

TEST(DebounceTime, RunsTheLastActionOnceAfterTheBurst)
{
    DebounceTime debounce(150);
    QElapsedTimer clock;
    clock.start();
    QStringList runs;
    qint64 ranAt = -1;
    qint64 lastCallAt = 0;
    for (const char *name : {"first", "second", "third"}) {
        lastCallAt = clock.elapsed();
        debounce.run([&, name] {
            runs.append(QString::fromLatin1(name));
            ranAt = clock.elapsed();
        });
        spin(40ms);
    }
    spin(300ms);
    EXPECT_EQ(runs, QStringList{QStringLiteral("third")});
    EXPECT_GE(ranAt - lastCallAt, 150);
}

TEST(DebounceTime, SeparateBurstsRunSeparately)
{
    DebounceTime debounce(30);
    int runs = 0;
    debounce.run([&] { ++runs; });
    spin(100ms);
    debounce.run([&] { ++runs; });
    spin(100ms);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(debounce.milliseconds(), 30);
}

}  // namespace
