#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The nine values that compose a session, sent to count matching questions and to start the
// session. `additionalFilter`, `mode` and `displayOrder` hold the wire strings of the wizard's
// enumerations (see the enums folder).
struct SessionFilter
{
    QList<qint64> courses;
    QList<qint64> years;
    QList<qint64> sources;
    bool yearExam = false;
    bool catchingUp = false;
    bool addCasCliniques = false;
    QString additionalFilter;
    QString mode;
    QString displayOrder;

    static SessionFilter fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const SessionFilter &) const = default;
};
