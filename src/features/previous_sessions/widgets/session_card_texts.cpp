/*
 * Turns a session's raw fields into the texts and colour of its card. The start instant is parsed,
 * moved into a time zone and formatted; counts are padded to two digits; and the state maps to a
 * label and a theme colour.
 */
#include "features/previous_sessions/widgets/session_card_texts.h"

#include "core/extensions/string_extensions.h"
#include "core/ui/theme.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace SessionCardTexts {

StartTexts startTexts(const QString &start, const QTimeZone &zone)
{
    // The text is trimmed first; ISODateWithMs also accepts milliseconds.
    QDateTime instant = QDateTime::fromString(start.trimmed(), Qt::ISODateWithMs);
    if (!instant.isValid())
        return {};
    // A text with an offset or "Z" is converted into the zone; one without is formatted as
    // written.
    if (instant.timeSpec() != Qt::LocalTime)
        instant = instant.toTimeZone(zone);
    return {instant.toString(u"dd/MM/yyyy"_s), instant.toString(u"HH:mm"_s)};
}

QString paddedCount(int count)
{
    return QString::number(count).rightJustified(2, u'0');
}

QString stateLabel(const QString &state)
{
    // Any state not matched below keeps "unknown", which is then capitalised to "Unknown".
    QString label = u"unknown"_s;
    if (state == "EnCours"_L1)
        label = u"en cours"_s;
    else if (state == "Terminee"_L1)
        label = u"terminée"_s;
    else if (state == "Abandonnee"_L1)
        label = u"abandonnée"_s;
    return StringExtensions::capitalizeFirstLetter(label);
}

QColor stateColor(const QString &state)
{
    const Theme &theme = Theme::values();
    if (state == "EnCours"_L1)
        return theme.accent;
    if (state == "Terminee"_L1)
        return theme.success;
    if (state == "Abandonnee"_L1)
        return theme.hint;
    return theme.sessionUnknown;
}

}  // namespace SessionCardTexts
