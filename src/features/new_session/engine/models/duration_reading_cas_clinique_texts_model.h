#pragma once

#include <QByteArray>
#include <QJsonObject>

// The total reading time of one clinical-case text page (a "TextCasClinique" record).
struct DurationReadingCasCliniquesTextsModel
{
    qint64 questionId = 0;
    qint64 duration = 0;  // seconds

    static DurationReadingCasCliniquesTextsModel fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const DurationReadingCasCliniquesTextsModel &) const = default;
};
