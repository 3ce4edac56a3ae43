#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

#include <chrono>

namespace testsupport {

// A clock the test moves: every wait asked of it is held until the test releases it, so a
// timing is checked without sleeping. Put it in place of a seam's timer (wait()).
class ManualClock : public QObject
{
    Q_OBJECT

public:
    QCoro::Task<void> wait(std::chrono::milliseconds duration);

    // The durations asked for, in order.
    const QList<std::chrono::milliseconds> &asked() const { return m_asked; }
    int pending() const { return m_pending; }
    // Ends every wait now held.
    void release();

signals:
    void released();

private:
    QList<std::chrono::milliseconds> m_asked;
    int m_pending = 0;
};

}  // namespace testsupport
