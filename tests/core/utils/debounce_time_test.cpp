/*
 * Tests DebounceTime against a manual clock. Only the last action given in a burst runs, once,
 * when the delay has passed since the last call; separate bursts each run; and an action may
 * schedule the next run itself. A hand-fired ClockTimer, installed through the timer factory,
 * shows that the timer whose tick starts a new run is stopped but is deleted only on the later
 * deferred-delete pass.
 */
#include "core/utils/debounce_time.h"

#include "core/utils/clock_timer.h"
#include "support/manual_clock.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(DebounceTime, RunsTheLastActionOnceAfterTheBurst)
{
    testsupport::ManualClock clock;
    // With a 150 ms delay, the calls come at 0, 40 and 80 ms and the loop ends at 120 ms. Another
    // 109 ms reaches 229 ms, one short of 80 + 150.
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
    // An hour later the list is unchanged, so one burst yields exactly one run.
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
    // Each run schedules the next one 30 ms after itself, so the runs land at 30, 60 and 90 ms; at
    // 89 ms two have run.
    clock.advance(89ms);
    EXPECT_EQ(runs, 2);
    clock.advance(1ms);
    EXPECT_EQ(runs, 3);
}

// A timer that ticks when the test says so, to see which timer lives while its own tick runs.
class HandTimer : public ClockTimer
{
public:
    using ClockTimer::ClockTimer;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    // Goes inactive first, as a single-shot timer would, and only then emits tick.
    void fire()
    {
        m_active = false;
        emit tick();
    }

private:
    bool m_active = true;
};

TEST(DebounceTime, TheTimerWhoseTickStartsTheNextRunLivesUntilItsTickIsOver)
{
    struct RealTimersAfter
    {
        // Puts the default factory back on scope exit, even when an ASSERT returns early.
        ~RealTimersAfter() { ClockTimer::setFactory({}); }
    } realTimersAfter;
    QList<QPointer<HandTimer>> timers;
    // Every timer that DebounceTime asks for is recorded through a QPointer, so a deleted timer
    // reads as null instead of dangling.
    ClockTimer::setFactory([&timers](std::chrono::milliseconds, ClockTimer::Kind, QObject *parent) {
        timers.append(new HandTimer(parent));
        return timers.last().data();
    });
    {
        DebounceTime debounce(30);
        bool tickerAliveAfterRun = false;
        debounce.run([&] {
            // Starting a new run inside the tick creates a second timer; the first one must still
            // exist when this call returns.
            debounce.run([] {});
            tickerAliveAfterRun = !timers.first().isNull();
        });
        ASSERT_EQ(timers.size(), 1);
        timers.first()->fire();
        EXPECT_TRUE(tickerAliveAfterRun);
        ASSERT_EQ(timers.size(), 2);
        // The first timer is stopped but not yet deleted.
        EXPECT_FALSE(timers.first()->isActive());
        // Deleted on the event loop's next turn; the new timer is the one that waits.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(timers.first().isNull());
        EXPECT_TRUE(timers.last() && timers.last()->isActive());
    }
    // Destroying the DebounceTime at the end of the scope also destroys its waiting timer.
    EXPECT_TRUE(timers.last().isNull());
}

}  // namespace
