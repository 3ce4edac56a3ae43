#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ClockTimer;

// One short message shown over the screens for a while; showing another removes the one on
// screen at once. The root view draws it while `visible`.
class TransientMessage : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // Increases with every message, so that the view restarts its fade-in on a replacement.
    Q_PROPERTY(int serial READ serial NOTIFY changed)

public:
    explicit TransientMessage(QObject *parent = nullptr);

    bool isVisible() const { return m_visible; }
    QString message() const { return m_message; }
    int serial() const { return m_serial; }

    // Removes the message on screen, if any.
    Q_INVOKABLE void hide();

signals:
    void changed();

protected:
    // Subclasses set their own presentation fields before calling this.
    void show(const QString &message, int durationMs);

private:
    ClockTimer *m_timer = nullptr;
    QString m_message;
    bool m_visible = false;
    int m_serial = 0;
};
