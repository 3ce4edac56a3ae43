/*
 * Checks that SignInExpiry::report emits expired once and then waits only for the ending that the
 * first listener hands back through endWith during that emission. Each ending is heldEnding, which
 * stays suspended on a Gate until the test opens it, so the test can see what report waits for.
 * Endings handed back by later listeners, or outside any report, still run to the end, but report
 * neither waits for them nor passes on their failures.
 */
#include "core/network/sign_in_expiry.h"

#include "support/test_support.h"

#include <QCoro/QCoroFuture>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using network::SignInExpiry;
using testsupport::Gate;
using testsupport::runTask;
using testsupport::waitFor;

namespace {

// An ending that runs until the test opens `gate`, then ends, or fails on "fails".
QCoro::Task<void> heldEnding(QFuture<QString> gate, QStringList *log, QString name)
{
    // The ending stays suspended here until its gate opens, and the opened string is its outcome,
    // so log stays empty while the gate is closed.
    const QString outcome = co_await gate;
    log->append(name);
    // Only the exact outcome "fails" throws, and it throws after the name is logged, so a failed
    // ending still shows in log.
    if (outcome == QStringLiteral("fails"))
        throw std::runtime_error("the wipe stopped");
}

TEST(SignInExpiryTest, AReportEndsWithTheEndingItsListenerHandsBack)
{
    struct Case
    {
        const char *name;
        int listeners;        // each hands back an ending of its own
        const char *outcome;  // of the first ending
        bool throws;
    };
    for (const Case &c :
         {Case{"nobody listens", 0, "", false}, Case{"the sign-in ends", 1, "ends", false},
          Case{"the ending stops", 1, "fails", true}, Case{"a second ending is not waited for", 2, "ends", false}}) {
        SCOPED_TRACE(c.name);
        SignInExpiry expiry;
        Gate first;
        Gate second;
        QStringList log;
        int listening = 0;
        // Listeners are connected in gate order, first before second, and the loop stops at
        // c.listeners, so with zero listeners endWith is never called.
        for (Gate *gate : {&first, &second}) {
            if (listening == c.listeners)
                break;
            const QString name = QString::number(++listening);
            QObject::connect(&expiry, &SignInExpiry::expired, &expiry,
                             [&expiry, &log, gate, name] { expiry.endWith(heldEnding(gate->outcome(), &log, name)); });
        }
        int reported = 0;
        QObject::connect(&expiry, &SignInExpiry::expired, &expiry, [&reported] { ++reported; });

        QCoro::Task<void> report = expiry.report();

        // The emission happens before report first suspends: reported is already 1 while both
        // gates are still closed.
        EXPECT_EQ(reported, 1);
        EXPECT_TRUE(log.isEmpty());
        first.open(QString::fromLatin1(c.outcome));
        if (c.throws)
            EXPECT_THROW(runTask(std::move(report)), std::runtime_error);
        else
            EXPECT_NO_THROW(runTask(std::move(report)));
        // Two-listener trace: opening the first gate logs "1" and ends report, while "2" still
        // waits on the second gate, so the size is 1.
        EXPECT_EQ(log.size(), std::min(c.listeners, 1));
        // With two listeners this lets the unawaited ending finish in the background; with fewer,
        // nothing awaits this gate.
        second.open(QStringLiteral("ends"));
        EXPECT_TRUE(waitFor([&] { return log.size() == c.listeners; }));
    }
}

TEST(SignInExpiryTest, AnEndingHandedBackOutsideAReportRunsOnUnheard)
{
    SignInExpiry expiry;
    Gate gate;
    QStringList log;
    expiry.endWith(heldEnding(gate.outcome(), &log, QStringLiteral("late")));
    // The next report does not wait for it.
    runTask(expiry.report());
    // The report has finished although the earlier ending is still waiting on its gate.
    EXPECT_TRUE(log.isEmpty());
    gate.open(QStringLiteral("ends"));
    EXPECT_TRUE(waitFor([&] { return log == QStringList{QStringLiteral("late")}; }));
}

}  // namespace
