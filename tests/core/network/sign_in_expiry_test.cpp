#include "core/network/sign_in_expiry.h"

#include "support/test_support.h"

#include <QCoro/QCoroSignal>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using network::SignInExpiry;
using testsupport::runTask;

namespace {

// An ending that runs until `gate` is named, then ends, or fails when the name is "fails".
QCoro::Task<void> heldEnding(QObject *gate, QStringList *log, QString name)
{
    const auto named = co_await qCoro(gate, &QObject::objectNameChanged);
    const QString outcome = std::get<0>(named);
    log->append(name);
    if (outcome == QStringLiteral("fails"))
        throw std::runtime_error("the wipe stopped");
}

TEST(SignInExpiryTest, AReportEndsWithTheEndingItsListenerHandsBack)
{
    struct Case
    {
        const char *name;
        int listeners;  // each hands back an ending of its own
        const char *outcome;  // the name given to the gate
        bool throws;
    };
    for (const Case &c : {Case{"nobody listens", 0, "", false}, Case{"the sign-in ends", 1, "ends", false},
                          Case{"the ending stops", 1, "fails", true},
                          Case{"a second ending is not waited for", 2, "ends", false}}) {
        SCOPED_TRACE(c.name);
        SignInExpiry expiry;
        QObject first;
        QObject second;
        QStringList log;
        int heard = 0;
        for (QObject *gate : {&first, &second}) {
            if (heard == c.listeners)
                break;
            ++heard;
            QObject::connect(&expiry, &SignInExpiry::expired, &expiry, [&expiry, &log, gate] {
                expiry.endWith(heldEnding(gate, &log, gate->objectName()));
            });
        }
        int reported = 0;
        QObject::connect(&expiry, &SignInExpiry::expired, &expiry, [&reported] { ++reported; });

        QCoro::Task<void> report = expiry.report();

        EXPECT_EQ(reported, 1);
        EXPECT_TRUE(log.isEmpty());
        first.setObjectName(QString::fromLatin1(c.outcome));
        if (c.throws)
            EXPECT_THROW(runTask(std::move(report)), std::runtime_error);
        else
            EXPECT_NO_THROW(runTask(std::move(report)));
        EXPECT_EQ(log.size(), std::min(c.listeners, 1));
        second.setObjectName(QStringLiteral("ends"));
        EXPECT_TRUE(testsupport::waitFor([&] { return log.size() == c.listeners; }));
    }
}

TEST(SignInExpiryTest, AnEndingHandedBackOutsideAReportRunsOnUnheard)
{
    SignInExpiry expiry;
    QObject gate;
    QStringList log;
    expiry.endWith(heldEnding(&gate, &log, QStringLiteral("late")));
    // The next report does not wait for it.
    runTask(expiry.report());
    EXPECT_TRUE(log.isEmpty());
    gate.setObjectName(QStringLiteral("ends"));
    EXPECT_TRUE(testsupport::waitFor([&] { return log == QStringList{QStringLiteral("late")}; }));
}

}  // namespace
