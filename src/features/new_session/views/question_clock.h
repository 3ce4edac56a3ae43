#pragma once

#include "features/new_session/views/page_change_timing.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

class NewSessionController;
class ClockTimer;

// The player's two clocks: the question clock of the page shown (a once-a-second count of its
// whole seconds, stopping at 60:00, red from the session's warning time on) and the 30-second
// sign-in check. Each runs only while its player is shown; starting one first cancels the
// running one. A tick of the question clock notifies only the clock's own values.
class QuestionClock : public QObject, public PageChangeTiming::Clock
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the player")
    Q_PROPERTY(int elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(QString clockMinutes READ clockMinutes NOTIFY elapsedChanged)
    Q_PROPERTY(QString clockSeconds READ clockSeconds NOTIFY elapsedChanged)
    Q_PROPERTY(bool isClockWarning READ isClockWarning NOTIFY isClockWarningChanged)
    Q_PROPERTY(bool isClockRunning READ isClockRunning NOTIFY isClockRunningChanged)

public:
    static constexpr int clockLimitSeconds = 3600;
    static constexpr std::chrono::seconds authenticationCheckInterval{30};

    // `isShown` tells whether the player is still on screen.
    QuestionClock(NewSessionController *controller, std::function<bool()> isShown, QObject *parent = nullptr);

    int elapsed() const override { return m_elapsed; }
    // The time already spent on the page shown, in whole seconds.
    void setElapsed(int seconds) override;
    QString clockMinutes() const { return twoDigits(m_elapsed / 60); }
    QString clockSeconds() const { return twoDigits(m_elapsed % 60); }
    bool isClockWarning() const { return m_isClockWarning; }
    bool isClockRunning() const;
    bool isAuthenticationCheckRunning() const;
    // The warning colour shows only while the questions are shown (neither loading nor failed).
    void setWarningAllowed(bool allowed);

    static QString twoDigits(int n);

    // The question clock (`timer`): a new once-a-second clock from the current time.
    void startTimer() override;
    void cancelTimer() override;
    // The sign-in check (`authenticationTimer`): a new 30-second check.
    void checkAuthenticationTimerSetup();
    void cancelAuthenticationTimer();

signals:
    void elapsedChanged();
    void isClockWarningChanged();
    void isClockRunningChanged();

private:
    void onTick();
    void checkAuthentication();
    void updateWarning();

    NewSessionController *const m_controller;
    const std::function<bool()> m_isShown;
    ClockTimer *m_timer = nullptr;
    ClockTimer *m_authenticationTimer = nullptr;
    int m_elapsed = 0;
    bool m_warningAllowed = false;
    bool m_isClockWarning = false;
};
