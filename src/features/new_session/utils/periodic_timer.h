#pragma once

#include <QObject>

#include <chrono>
#include <functional>

// A periodic timer of the event loop behind a seam, so that tests can tick the player's clocks
// themselves. `create` makes a QTimer-based one unless a test has set a factory.
class PeriodicTimer : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<PeriodicTimer *(std::chrono::milliseconds interval, QObject *parent)>;

    // A started timer that ticks every `interval`.
    static PeriodicTimer *create(std::chrono::milliseconds interval, QObject *parent);
    // Replaces the timers made from now on; an empty factory restores the real ones.
    static void setFactory(Factory factory);

    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void tick();

protected:
    using QObject::QObject;
};
