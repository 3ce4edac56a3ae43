#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <random>
#include <string>

namespace testsupport {

// Kills a child at random moments while it saves, for the tests of saves that must survive
// a kill. The child is a test of this same executable that saves for ever and prints
// "saved <n>" once each save has completed. The moments come from one seed, drawn afresh or
// taken from KAVRO_KILL_SEED; each kill's seed and delay are printed and given to the test's
// trace, so that a failure can be replayed.
class SaveKiller
{
public:
    // Kills come between 1 ms and `maxDelay` after the child's first completed save.
    explicit SaveKiller(std::chrono::milliseconds maxDelay);

    struct Kill
    {
        int round = 0;
        std::chrono::milliseconds delay{0};
        // The number of the last save the child reported complete; `fallback` when none.
        qint64 lastReported = 0;
        bool started = false;  // false: the child never began saving
        // "kill 2 after 17 ms (KAVRO_KILL_SEED=123 replays it)"
        std::string description;
    };

    // Runs the child test `childTest` (a gtest filter) with `environment` and kills it.
    Kill killWhileSaving(const QString &childTest, const QProcessEnvironment &environment, qint64 fallback);

    unsigned seed() const { return m_seed; }

private:
    unsigned m_seed;
    std::mt19937 m_random;
    std::uniform_int_distribution<int> m_delays;
    int m_rounds = 0;
};

}  // namespace testsupport
