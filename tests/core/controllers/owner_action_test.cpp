// The one idiom of a screen's asynchronous action: what runs when the owner lives, dies or is
// disposed while the task awaits, how busy is driven and how errors are mapped.
#include "core/controllers/base_controller.h"
#include "core/controllers/owner_action.h"
#include "support/test_support.h"

#include <QCoro/QCoroSignal>
#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

using testsupport::runTask;

namespace {

// A step the test finishes by hand.
class Gate : public QObject
{
    Q_OBJECT
public:
    QCoro::Task<int> wait()
    {
        co_await qCoro(this, &Gate::opened);
        if (m_error)
            std::rethrow_exception(m_error);
        co_return m_value;
    }
    void open(int value)
    {
        m_value = value;
        emit opened();
    }
    void fail(std::exception_ptr error)
    {
        m_error = std::move(error);
        emit opened();
    }

signals:
    void opened();

private:
    int m_value = 0;
    std::exception_ptr m_error;
};

class Screen : public QObject
{
    Q_OBJECT
public:
    void setBusy(bool busy) { busyChanges.append(busy); }
    QList<bool> busyChanges;
};

struct Outcome
{
    QList<int> values;
    QList<Failure> failures;
};

QCoro::Task<void> start(Screen *screen, Gate &gate, Outcome &outcome)
{
    return runAction(screen, gate.wait())
        .busy(&Screen::setBusy)
        .onSuccess([&outcome](int value) { outcome.values.append(value); })
        .onFailure([&outcome](const Failure &failure) { outcome.failures.append(failure); })
        .start();
}

TEST(OwnerAction, LivingOwnerGetsTheResultAndBusyEndsFirst)
{
    Gate gate;
    Screen screen;
    Outcome outcome;
    QCoro::Task<void> action = start(&screen, gate, outcome);
    EXPECT_EQ(screen.busyChanges, QList<bool>{true});
    gate.open(7);
    runTask(std::move(action));
    EXPECT_EQ(outcome.values, QList<int>{7});
    EXPECT_TRUE(outcome.failures.isEmpty());
    EXPECT_EQ(screen.busyChanges, (QList<bool>{true, false}));
}

TEST(OwnerAction, FailuresReachTheOwnerAndOtherErrorsBecomeTheGenericFailure)
{
    struct Case
    {
        const char *name;
        std::exception_ptr error;
        Failure expected;
    };
    const Case cases[] = {
        {"failure", std::make_exception_ptr(Failure::noConnection()), Failure::noConnection()},
        {"refused", std::make_exception_ptr(Failure::refused(QStringLiteral("k"), QStringLiteral("m"))),
         Failure::refused(QStringLiteral("k"), QStringLiteral("m"))},
        {"other error", std::make_exception_ptr(std::runtime_error("boom")), Failure::generic()},
        {"not even an exception", std::make_exception_ptr(42), Failure::generic()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Gate gate;
        Screen screen;
        Outcome outcome;
        QCoro::Task<void> action = start(&screen, gate, outcome);
        gate.fail(c.error);
        runTask(std::move(action));
        EXPECT_TRUE(outcome.values.isEmpty());
        EXPECT_EQ(outcome.failures, QList<Failure>{c.expected});
        EXPECT_EQ(screen.busyChanges, (QList<bool>{true, false}));
    }
}

TEST(OwnerAction, OwnerDeletedWhileAwaitingHearsNothing)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        Gate gate;
        auto *screen = new Screen;
        Outcome outcome;
        QCoro::Task<void> action = start(screen, gate, outcome);
        delete screen;
        if (fails)
            gate.fail(std::make_exception_ptr(Failure::generic()));
        else
            gate.open(1);
        runTask(std::move(action));
        EXPECT_TRUE(outcome.values.isEmpty());
        EXPECT_TRUE(outcome.failures.isEmpty());
    }
}

TEST(OwnerAction, DisposedControllerHearsNothingAndItsStateStillEndsIdle)
{
    Gate gate;
    BaseController controller;
    Outcome outcome;
    QCoro::Task<void> action = runAction(&controller, gate.wait())
                                   .busy(&BaseController::setBusy)
                                   .onSuccess([&outcome](int value) { outcome.values.append(value); })
                                   .start();
    EXPECT_TRUE(controller.isBusy());
    controller.dispose();
    gate.open(3);
    runTask(std::move(action));
    EXPECT_TRUE(outcome.values.isEmpty());
    EXPECT_FALSE(controller.isBusy());
}

// A multi-step flow: alive() ends it at the first step after which the owner is gone.
QCoro::Task<void> twoSteps(Screen *screen, Gate &first, Gate &second, QList<int> &reached)
{
    reached.append(co_await alive(screen, first.wait()));
    reached.append(co_await alive(screen, second.wait()));
}

TEST(OwnerAction, AliveEndsAFlowWhoseOwnerWentAway)
{
    Gate first;
    Gate second;
    auto *screen = new Screen;
    QList<int> reached;
    Outcome outcome;
    QCoro::Task<void> action = runAction(screen, twoSteps(screen, first, second, reached))
                                   .onFailure([&outcome](const Failure &f) { outcome.failures.append(f); })
                                   .start();
    first.open(1);
    ASSERT_TRUE(testsupport::waitFor([&reached] { return reached.size() == 1; }));
    delete screen;
    second.open(2);
    runTask(std::move(action));
    EXPECT_EQ(reached, QList<int>{1});
    EXPECT_TRUE(outcome.failures.isEmpty());
}

TEST(OwnerAction, CountingBusyStaysBusyUntilTheLastActionEnds)
{
    Gate first;
    Gate second;
    BaseController controller;
    QCoro::Task<void> a = runAction(&controller, first.wait()).busy(&BaseController::countBusy).start();
    QCoro::Task<void> b = runAction(&controller, second.wait()).busy(&BaseController::countBusy).start();
    first.open(1);
    runTask(std::move(a));
    EXPECT_TRUE(controller.isBusy());
    second.open(2);
    runTask(std::move(b));
    EXPECT_FALSE(controller.isBusy());
}

// A further step wrapped with its owner: run while the owner lives, skipped (a finished task)
// once it is gone; a plain handler likewise.
QCoro::Task<void> hear(Gate &gate, QList<int> &heard)
{
    heard.append(co_await gate.wait());
}

TEST(OwnerAction, WhileAliveRunsAHandlerOrAStepOnlyWhileItsOwnerLives)
{
    auto *screen = new Screen;
    Gate gate;
    QList<int> heard;
    const auto handler = whileAlive(screen, [&heard](int value) { heard.append(value); });
    const auto step = whileAlive(screen, [&gate, &heard] { return hear(gate, heard); });

    handler(1);
    QCoro::Task<void> running = step();
    gate.open(2);
    runTask(std::move(running));
    EXPECT_EQ(heard, (QList<int>{1, 2}));

    delete screen;
    handler(3);
    QCoro::Task<void> skipped = step();
    runTask(std::move(skipped));  // ends without waiting for the gate
    EXPECT_EQ(heard, (QList<int>{1, 2}));
}

}  // namespace

#include "owner_action_test.moc"
