/*
 * Checks the text and bar helpers of SessionStatisticsViewState used by the results screen: number
 * formatting, mm:ss durations, percentages and clamped fractions. It then checks that a view state
 * given route arguments built from a SessionStatisticsModel shows those values. The last test
 * registers the new-session feature's routes on the shared NavigationRouter table. It checks that
 * the results route accepts and forwards the statistics, and it clears the table before and after
 * so no other test sees these routes.
 */
#include "core/navigation/navigation_router.h"
#include "features/new_session/new_session_feature.h"
#include "features/new_session/views/session_statistics_view_state.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ResultsTextsTest, FormatNumberKeepsOneDecimalUnlessItIsZero)
{
    // Numbers are rounded to one decimal, and a zero decimal is dropped: 12.96 becomes 13.0, shown
    // "13". The 0.25 case expects halves to round up, giving "0.3".
    const std::pair<double, const char *> cases[] = {
        {12, "12"}, {12.0, "12"}, {12.34, "12.3"}, {12.96, "13"}, {7, "7"}, {0, "0"}, {0.25, "0.3"}, {99.99, "100"},
    };
    for (const auto &[number, text] : cases)
        EXPECT_EQ(SessionStatisticsViewState::formatNumber(number), QString::fromLatin1(text)) << number;
}

TEST(ResultsTextsTest, DurationShowsWholeMinutesAndSeconds)
{
    // Minutes are never folded into hours: 3725 s is 62 min 5 s, so "62:05". The last case needs
    // the qint64 argument, since it is past the range of int.
    const std::pair<qint64, const char *> cases[] = {
        {0, "00:00"},
        {59, "00:59"},
        {60, "01:00"},
        {3600, "60:00"},
        {3725, "62:05"},
        {6000, "100:00"},
        // Past 2^31 seconds.
        {3000000005LL, "50000000:05"},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(SessionStatisticsViewState::durationText(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(ResultsTextsTest, PercentageIsRoundedUp)
{
    EXPECT_EQ(SessionStatisticsViewState::percentageModifier(0), QStringLiteral("0%"));
    // 59.2 gives "60%" rather than "59%", so the value is rounded up, not to the nearest.
    EXPECT_EQ(SessionStatisticsViewState::percentageModifier(59.2), QStringLiteral("60%"));
    EXPECT_EQ(SessionStatisticsViewState::percentageModifier(100), QStringLiteral("100%"));
}

TEST(ResultsTextsTest, FractionsStayWithinZeroAndOne)
{
    // Each case gives a count and a total with the expected bar fraction. The results are kept
    // within 0 and 1.
    const struct
    {
        int count;
        int total;
        double fraction;
    } cases[] = {
        {12, 20, 0.6},
        {5, 20, 0.25},
        {3, 20, 0.15},
        {20, 20, 1.0},
        // No question at all: empty bars, never NaN or infinity.
        {0, 0, 0.0},
        {3, 0, 0.0},
        // A count above the total fills the bar, a negative one leaves it empty.
        {25, 20, 1.0},
        {-2, 20, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << "/" << c.total);
        EXPECT_DOUBLE_EQ(SessionStatisticsViewState::fraction(c.count, c.total), c.fraction);
    }
}

TEST(ResultsTextsTest, TheScreenReadsTheStatisticsOfItsRoute)
{
    // 12 + 5 + 3 answers make the 20 questions, so the expected fractions are 0.6, 0.25 and 0.15.
    SessionStatisticsModel statistics;
    statistics.questionsNumber = 20;
    statistics.correctAnswers = 12;
    statistics.wrongAnswers = 5;
    statistics.questionsNotAnswered = 3;
    statistics.note = 60;
    // The padding around the mention checks that mention() trims it.
    statistics.mention = QStringLiteral("  Assez bien ");
    statistics.mode = QStringLiteral("Classique");
    statistics.duration = 3725;
    statistics.durationOnQuestion = 7;
    SessionStatisticsViewState state;
    state.setArguments(SessionStatisticsViewState::routeArguments(statistics));
    EXPECT_EQ(state.mention(), QStringLiteral("Assez bien"));
    EXPECT_EQ(state.elapsedText(), QStringLiteral("62:05"));
    // durationOnQuestion of 7 is shown as whole seconds with an "s" suffix.
    EXPECT_EQ(state.perQuestionText(), QStringLiteral("7s"));
    EXPECT_DOUBLE_EQ(state.correctFraction(), 0.6);
    EXPECT_DOUBLE_EQ(state.wrongFraction(), 0.25);
    EXPECT_DOUBLE_EQ(state.notAnsweredFraction(), 0.15);

    // A duration past 2^31 seconds, as the back-end answers it.
    statistics.duration = 3000000005LL;
    // The same state is given new arguments, which replace the earlier values.
    state.setArguments(SessionStatisticsViewState::routeArguments(statistics));
    EXPECT_EQ(state.elapsedText(), QStringLiteral("50000000:05"));

    // Arguments without statistics show an empty session, never a crash.
    state.setArguments({});
    EXPECT_EQ(state.questionsNumber(), 0);
    EXPECT_DOUBLE_EQ(state.correctFraction(), 0.0);
    EXPECT_EQ(state.elapsedText(), QStringLiteral("00:00"));
}

TEST(ResultsTextsTest, TheResultsRouteHandsItsScreenTheStatisticsItRequires)
{
    // The router table is static, so it is cleared first to hold only the routes this feature
    // registers.
    NavigationRouter::clearRoutes();
    newSessionFeature.registerRoutes();
    SessionStatisticsModel statistics;
    statistics.questionsNumber = 4;
    statistics.correctAnswers = 3;
    const QString name = QStringLiteral("sessionStatisticsView");

    // The dereference assumes tableRoute finds the registered name. screenArguments holds the
    // SessionStatisticsModel itself, not the argument map.
    const RouteDefinition route = *NavigationRouter::tableRoute(name,
                                                                SessionStatisticsViewState::routeArguments(statistics));
    EXPECT_TRUE(route.argumentsAccepted);
    EXPECT_EQ(route.screenArguments, QVariant::fromValue(statistics));
    SessionStatisticsViewState state;
    state.setArguments(route.screenArguments);
    EXPECT_EQ(state.questionsNumber(), 4);
    // 3 correct out of 4 questions gives 0.75.
    EXPECT_DOUBLE_EQ(state.correctFraction(), 0.75);

    // Without statistics (or with something else under their key) the navigation is refused.
    for (const QVariantMap &arguments :
         {QVariantMap{}, QVariantMap{{QStringLiteral("statistics"), QStringLiteral("20")}}}) {
        // A plain string under the statistics key is not a SessionStatisticsModel, so the route
        // refuses it.
        EXPECT_FALSE(NavigationRouter::tableRoute(name, arguments)->argumentsAccepted);
    }
    // Cleared again so later tests start with an empty route table.
    NavigationRouter::clearRoutes();
}
