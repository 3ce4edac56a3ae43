/*
 * Holds one timed message: show replaces the text, increases the serial and starts a fresh
 * single-shot timer whose tick calls hide, which emits changed only if something was visible.
 */
#include "core/ui/widgets/transient_message.h"

#include "core/utils/clock_timer.h"

#include <chrono>

TransientMessage::TransientMessage(QObject *parent) : QObject(parent) {}

void TransientMessage::show(const QString &message, int durationMs)
{
    m_message = message;
    m_visible = true;
    ++m_serial;
    // Deleting the earlier timer keeps its tick from hiding the new message early.
    delete m_timer;
    m_timer = ClockTimer::singleShot(std::chrono::milliseconds(durationMs), this);
    connect(m_timer, &ClockTimer::tick, this, &TransientMessage::hide);
    emit changed();
}

void TransientMessage::hide()
{
    if (m_timer)
        m_timer->stop();
    if (!m_visible)
        return;
    m_visible = false;
    emit changed();
}
