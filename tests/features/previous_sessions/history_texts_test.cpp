/*
 * Checks the pure text helpers behind a previous-session card and its action dialog: turning a
 * start timestamp into a date and a time in a given zone, padding counts, mapping state strings to
 * labels and colours, and choosing which actions a state offers. Each test walks a table of rows
 * through one or two helpers, so a new case is one more row.
 */
#include "features/previous_sessions/views/previous_sessions_view_state.h"
#include "features/previous_sessions/widgets/session_card_texts.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using SessionCardTexts::StartTexts;

TEST(SessionCardTextsTest, StartIsShownInTheComputersTimeZone)
{
    // An offset of 3600 seconds gives a fixed UTC+1 zone with no daylight saving, so the expected
    // texts do not depend on the date.
    const QTimeZone utcPlusOne(3600);
    // Rows pair a start, the zone used as the computer's, and the expected day/month/year date and
    // 24-hour time. For example, 23:30Z on 1 March becomes 00:30 on 2 March at UTC+1, so the date
    // rolls over too. Milliseconds are dropped, and 23:30 at +02:00 is shown as 21:30 in UTC. An
    // out-of-range month or day counts as unparsable.
    const struct
    {
        const char *start;
        QTimeZone zone;
        StartTexts expected;
    } cases[] = {
        {"2024-03-01T23:30:00Z", utcPlusOne, {"02/03/2024", "00:30"}},
        {"2024-03-01T23:30:00Z", QTimeZone::utc(), {"01/03/2024", "23:30"}},
        {"2024-03-01T23:30:00.123Z", utcPlusOne, {"02/03/2024", "00:30"}},
        {"2024-03-01T23:30:00+02:00", QTimeZone::utc(), {"01/03/2024", "21:30"}},
        // Without a zone designator the text is already local time.
        {"2024-03-01T23:30:00", utcPlusOne, {"01/03/2024", "23:30"}},
        {"2024-12-31T08:05:00", QTimeZone::utc(), {"31/12/2024", "08:05"}},
        // A start that does not parse leaves both texts empty.
        {"", utcPlusOne, {}},
        {"hier soir", utcPlusOne, {}},
        {"2024-13-45T99:00:00Z", utcPlusOne, {}},
    };
    for (const auto &c : cases) {
        // All rows share one EXPECT, so the trace names the failing start.
        SCOPED_TRACE(c.start);
        EXPECT_EQ(SessionCardTexts::startTexts(QString::fromLatin1(c.start), c.zone), c.expected);
    }
}

TEST(SessionCardTextsTest, CountsArePaddedToTwoDigits)
{
    // Only values under 10 gain a zero; three-digit counts are kept whole, not cut to two
    // characters.
    const std::pair<int, const char *> cases[] = {{0, "00"},  {7, "07"},    {9, "09"},   {10, "10"},
                                                  {12, "12"}, {100, "100"}, {123, "123"}};
    for (const auto &[count, text] : cases)
        EXPECT_EQ(SessionCardTexts::paddedCount(count), QString::fromLatin1(text)) << count;
}

TEST(SessionCardTextsTest, StateGivesLabelAndColour)
{
    // Labels carry the accented forms although the state keys themselves are unaccented.
    const struct
    {
        const char *state;
        QString label;
        QColor colour;
    } cases[] = {
        {"EnCours", QStringLiteral("En cours"), QColor(0xFFFD7E62)},
        {"Terminee", QStringLiteral("Terminée"), QColor(0xFF179D44)},
        {"Abandonnee", QStringLiteral("Abandonnée"), QColor(0xFFABB7C6)},
        // Compared exactly: anything else is unknown and red.
        {"encours", QStringLiteral("Unknown"), QColor(0xFFF44336)},
        {"Suspendue", QStringLiteral("Unknown"), QColor(0xFFF44336)},
        {"", QStringLiteral("Unknown"), QColor(0xFFF44336)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(SessionCardTexts::stateLabel(QString::fromLatin1(c.state)), c.label);
        EXPECT_EQ(SessionCardTexts::stateColor(QString::fromLatin1(c.state)), c.colour);
    }
}

TEST(ActionDialogTest, EachStateOffersItsEntriesInOrder)
{
    using enum SessionActionNs::SessionAction;
    // Entries come in a fixed order, Resume before Restart before Delete. Delete is offered for
    // every state, and a lowercase or unknown state offers nothing else.
    const struct
    {
        const char *state;
        QList<SessionAction> entries;
    } cases[] = {
        {"EnCours", {Resume, Restart, Delete}},
        {"Terminee", {Restart, Delete}},
        {"Abandonnee", {Delete}},
        {"terminee", {Delete}},
        {"Autre", {Delete}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PreviousSessionsViewState::dialogEntries(QString::fromLatin1(c.state)), c.entries) << c.state;
}
