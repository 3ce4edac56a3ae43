#pragma once

#include <QColor>
#include <QString>
#include <QTimeZone>

// What a session's card writes: its start as a local date and time, its counts and its state.
namespace SessionCardTexts {

struct StartTexts
{
    QString date;  // "dd/MM/yyyy"
    QString time;  // "HH:mm", 24-hour clock
    bool operator==(const StartTexts &) const = default;
};

// `start` read as ISO 8601 and shown in `zone`; a text without a zone designator is already
// local time and is shown unchanged. A text that does not parse gives two empty texts.
StartTexts startTexts(const QString &start, const QTimeZone &zone = QTimeZone::systemTimeZone());
// In decimal, left-padded with "0" to at least two characters (7 gives 07, 123 stays 123).
QString paddedCount(int count);
// "En cours", "Terminée", "Abandonnée", else "Unknown".
QString stateLabel(const QString &state);
// Orange, green, grey, else a standard red.
QColor stateColor(const QString &state);

}  // namespace SessionCardTexts
