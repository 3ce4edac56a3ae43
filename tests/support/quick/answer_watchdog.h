#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Ends the test program with a failure when its window stops answering: a step that never gives
// the event loop back (a layout pass that never ends, say) would otherwise hang the test until
// ctest's time-out, saying nothing. Armed around the steps that might (`arm`), it watches from a
// thread of its own that the event loop still turns; past the time given (stretched by the
// tests' time factor) it prints what was under way and exits.
class AnswerWatchdog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AnswerWatchdog(QObject *parent = nullptr);
    ~AnswerWatchdog() override;

    // Watches `what` (said when it fails) until `disarm`: the event loop must turn at least once
    // every `seconds` seconds of a quiet machine.
    Q_INVOKABLE void arm(const QString &what, int seconds);
    Q_INVOKABLE void disarm();

private:
    void watch();

    QTimer m_beat;
    std::atomic<std::chrono::steady_clock::rep> m_lastBeat;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_what;
    std::chrono::milliseconds m_limit{0};
    bool m_armed = false;
    bool m_stop = false;
    std::thread m_thread;
};
