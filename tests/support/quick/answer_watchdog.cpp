/*
 * A 50 ms timer on the event-loop thread stamps m_lastBeat. A separate thread wakes every 200 ms
 * and, while armed, compares the time since that stamp with the limit, ending the process once it
 * is exceeded. The stamp is atomic because one thread writes it and the other reads it; the label,
 * limit and flags sit behind the mutex.
 */
#include "answer_watchdog.h"

#include "support/test_support.h"

#include <cstdio>
#include <cstdlib>

using namespace std::chrono_literals;

namespace {

std::chrono::steady_clock::rep now()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

}  // namespace

AnswerWatchdog::AnswerWatchdog(QObject *parent) : QObject(parent), m_lastBeat(now())
{
    m_beat.setInterval(50);
    connect(&m_beat, &QTimer::timeout, this, [this] { m_lastBeat = now(); });
    m_beat.start();
    m_thread = std::thread([this] { watch(); });
}

AnswerWatchdog::~AnswerWatchdog()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // The stop flag was set under the lock, so the watching thread cannot miss it between its
    // check and its wait.
    m_thread.join();
}

void AnswerWatchdog::arm(const QString &what, int seconds)
{
    // Reset before arming, so silence from before the call is not counted against the new limit.
    m_lastBeat = now();
    const std::lock_guard lock(m_mutex);
    m_what = what.toStdString();
    // With 5 seconds and a time factor of 3, the limit is 15000 ms.
    m_limit = std::chrono::duration_cast<std::chrono::milliseconds>(seconds * 1s * testsupport::timeFactor());
    m_armed = true;
}

void AnswerWatchdog::disarm()
{
    const std::lock_guard lock(m_mutex);
    m_armed = false;
}

void AnswerWatchdog::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        // Returns after 200 ms or on the destructor's notify; a spurious wake-up only runs one
        // more check.
        m_wake.wait_for(lock, 200ms);
        if (!m_armed || m_stop)
            continue;
        const auto silent = std::chrono::steady_clock::duration(now() - m_lastBeat.load());
        if (silent > m_limit) {
            std::fprintf(stderr, "FAIL!  : the window stopped answering for %lld ms during: %s\n",
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(silent).count()),
                         m_what.c_str());
            std::fflush(stderr);
            // _Exit ends the process at once, without running destructors or atexit handlers.
            std::_Exit(EXIT_FAILURE);
        }
    }
}
