#include "core/ui/widgets/transient_message.h"

TransientMessage::TransientMessage(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TransientMessage::hide);
}

void TransientMessage::show(const QString &message, int durationMs)
{
    m_message = message;
    m_visible = true;
    ++m_serial;
    m_timer.start(durationMs);
    emit changed();
}

void TransientMessage::hide()
{
    m_timer.stop();
    if (!m_visible)
        return;
    m_visible = false;
    emit changed();
}
