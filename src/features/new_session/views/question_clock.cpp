/*
 * Runs the player's two timers on ClockTimer objects: a one-second counter that drives the elapsed
 * seconds, their two-digit minutes and seconds, and the warning flag; and a periodic sign-in check
 * sent through the session controller. Each timer callback first asks the isShown function and
 * does nothing while it returns false. Starting a timer replaces the previous one by stopping it
 * and scheduling its deletion.
 */
#include "features/new_session/views/question_clock.h"

#include "core/constants/app_constants.h"
#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/utils/clock_timer.h"
#include "features/new_session/engine/controllers/new_session_controller.h"

QuestionClock::QuestionClock(NewSessionController *controller, std::function<bool()> isShown, QObject *parent)
    : QObject(parent), m_controller(controller), m_isShown(std::move(isShown))
{
    // The warning time comes with the session's settings.
    connect(m_controller, &NewSessionController::changed, this, &QuestionClock::updateWarning);
}

QString QuestionClock::twoDigits(int n)
{
    // Pads to at least two characters: 5 gives "05", 12 gives "12", and 125 stays "125".
    return QString::number(n).rightJustified(2, u'0');
}

void QuestionClock::setElapsed(int seconds)
{
    // An equal value returns early, so neither the signal nor the warning check fires.
    if (m_elapsed == seconds)
        return;
    m_elapsed = seconds;
    emit elapsedChanged();
    updateWarning();
}

bool QuestionClock::isClockRunning() const
{
    return m_timer && m_timer->isActive();
}

bool QuestionClock::isAuthenticationCheckRunning() const
{
    return m_authenticationTimer && m_authenticationTimer->isActive();
}

void QuestionClock::setWarningAllowed(bool allowed)
{
    m_warningAllowed = allowed;
    updateWarning();
}

void QuestionClock::updateWarning()
{
    // This check also runs on every controller change, because the threshold comes from the
    // controller. With a warning time of 120, for example, 119 s stays normal and 120 s turns on
    // the warning.
    const bool warning = m_warningAllowed && m_elapsed >= m_controller->warningTimeAt();
    if (warning == m_isClockWarning)
        return;
    m_isClockWarning = warning;
    emit isClockWarningChanged();
}

// --- The question clock ---

void QuestionClock::startTimer()
{
    if (!m_isShown())
        return;
    // isClockRunningChanged fires only when the clock goes from stopped to running; restarting a
    // running clock stays silent.
    const bool wasRunning = isClockRunning();
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    m_timer = ClockTimer::create(std::chrono::seconds(1), this);
    connect(m_timer, &ClockTimer::tick, this, &QuestionClock::onTick);
    if (!wasRunning)
        emit isClockRunningChanged();
}

void QuestionClock::cancelTimer()
{
    if (!m_timer)
        return;
    const bool wasRunning = isClockRunning();
    m_timer->stop();
    m_timer->deleteLater();
    m_timer = nullptr;
    if (wasRunning)
        emit isClockRunningChanged();
}

void QuestionClock::onTick()
{
    if (!m_isShown())
        return;
    // The display stays at 60:00.
    if (m_elapsed >= clockLimitSeconds) {
        cancelTimer();
        return;
    }
    setElapsed(m_elapsed + 1);
}

// --- The sign-in check ---

void QuestionClock::checkAuthenticationTimerSetup()
{
    if (!m_isShown())
        return;
    cancelAuthenticationTimer();
    m_authenticationTimer = ClockTimer::create(authenticationCheckInterval, this);
    connect(m_authenticationTimer, &ClockTimer::tick, this, &QuestionClock::checkAuthentication);
}

void QuestionClock::cancelAuthenticationTimer()
{
    if (!m_authenticationTimer)
        return;
    m_authenticationTimer->stop();
    m_authenticationTimer->deleteLater();
    m_authenticationTimer = nullptr;
}

void QuestionClock::checkAuthentication()
{
    if (!m_isShown() || appConstants().isTokenDead())
        return;
    // The timer is captured so that a late failure can tell whether that timer still belongs to
    // the current check.
    const ClockTimer *checking = m_authenticationTimer;
    runAction(this, m_controller->checkAuthentication())
        .onFailure([this, checking](const Failure &failure) {
            // Only the check that failed stops; a newer one (the application came back) goes on.
            if (failure.isUnauthorized && m_isShown() && m_authenticationTimer == checking)
                cancelAuthenticationTimer();
        })
        .start();
}
