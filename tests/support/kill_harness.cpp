/*
 * Drives the kill tests. Each round starts this same executable, filtered to one child test, and
 * waits for its first "saved " report. It then sleeps a random delay, kills the child and reads
 * back the number of the last save the child printed. All rounds draw from one seeded generator,
 * so a seed replays the whole sequence of delays.
 */
#include "support/kill_harness.h"

#include "support/test_support.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <thread>

namespace testsupport {

namespace {

unsigned firstSeed()
{
    bool given = false;
    // toUInt sets `given` only for a valid number, so an unset or malformed variable falls back to
    // a fresh random seed.
    const unsigned seed = qEnvironmentVariable("KAVRO_KILL_SEED").toUInt(&given);
    return given ? seed : std::random_device{}();
}

}  // namespace

SaveKiller::SaveKiller(std::chrono::milliseconds maxDelay)
    : m_seed(firstSeed()), m_random(m_seed), m_delays(1, int(maxDelay.count()))
{
}

SaveKiller::Kill SaveKiller::killWhileSaving(const QString &childTest, const QProcessEnvironment &environment,
                                             qint64 fallback)
{
    Kill kill;
    kill.round = ++m_rounds;
    // Drawn before the child starts, so the delays depend only on the seed and the round count,
    // never on how a child behaves.
    kill.delay = std::chrono::milliseconds(m_delays(m_random));
    kill.lastReported = fallback;
    kill.description = "kill " + std::to_string(kill.round) + " after " + std::to_string(kill.delay.count())
                       + " ms (KAVRO_KILL_SEED=" + std::to_string(m_seed) + " replays it)";
    std::printf("%s\n", kill.description.c_str());
    std::fflush(stdout);

    const int patienceMs = int(patience().count());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + childTest});
    // A child that never starts returns with `started` false and `lastReported` at the fallback.
    if (!child.waitForStarted(patienceMs))
        return kill;
    QByteArray output;
    // Reads until the first "saved " appears or no output comes within the patience; a child that
    // never saves is killed at once, with no delay.
    while (!output.contains("saved ") && child.waitForReadyRead(patienceMs))
        output += child.readAllStandardOutput();
    kill.started = output.contains("saved ");
    if (kill.started)
        std::this_thread::sleep_for(kill.delay);
    child.kill();
    child.waitForFinished(patienceMs);
    output += child.readAllStandardOutput();
    // The last "saved <n>" line wins, after its six-byte prefix: "saved 41" then "saved 42" gives
    // 42.
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("saved "))
            kill.lastReported = line.mid(6).toLongLong();
    }
    return kill;
}

}  // namespace testsupport
