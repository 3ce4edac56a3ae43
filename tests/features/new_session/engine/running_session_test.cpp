#include "core/models/failure.h"
#include "features/new_session/engine/models/running_session.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

enum class Kind { qcm, qcs };
enum class Outcome { correct, wrong, formatError };

struct JudgingCase
{
    const char *name;
    Kind kind;
    const char *key;
    QStringList ticked;  // in ticking order
    Outcome outcome;
};

void PrintTo(const JudgingCase &c, std::ostream *os)
{
    *os << c.name;
}

class Judging : public ::testing::TestWithParam<JudgingCase>
{};

const JudgingCase judgingCases[] = {
    {"QcmSameLettersOtherOrder", Kind::qcm, "AC", {"C", "A"}, Outcome::correct},
    {"QcmMixedCase", Kind::qcm, "ACD", {"D", "a", "C"}, Outcome::correct},
    {"QcmLowerCaseKey", Kind::qcm, "bd", {"B", "D"}, Outcome::correct},
    {"QcmMissingLetter", Kind::qcm, "AC", {"A"}, Outcome::wrong},
    {"QcmExtraLetter", Kind::qcm, "AC", {"A", "B", "C"}, Outcome::wrong},
    {"QcmNothingTicked", Kind::qcm, "AC", {}, Outcome::wrong},
    {"QcmAllFive", Kind::qcm, "EDCBA", {"A", "B", "C", "D", "E"}, Outcome::correct},
    {"QcmOneLetterKey", Kind::qcm, "A", {"A"}, Outcome::formatError},
    {"QcmEmptyKey", Kind::qcm, "", {}, Outcome::formatError},
    // Only the length of a key is its format: any other key is judged, and comes out wrong
    // when no set of ticked letters can equal it.
    {"QcmKeyWithSeparatorIsJudged", Kind::qcm, "A,C", {"A", "C"}, Outcome::wrong},
    {"QcmKeyWithBlankIsJudged", Kind::qcm, "A C", {"A", "C"}, Outcome::wrong},
    {"QcmKeyOutsideAToEIsJudged", Kind::qcm, "AF", {"A"}, Outcome::wrong},
    {"QcmKeyRepeatsALetterIsJudged", Kind::qcm, "AA", {"A"}, Outcome::wrong},
    {"QcmKeyLongerThanFiveIsJudged", Kind::qcm, "ABCDEA", {"A", "B", "C", "D", "E"}, Outcome::wrong},
    {"QcsSameLetterOtherCase", Kind::qcs, "b", {"B"}, Outcome::correct},
    {"QcsOtherLetter", Kind::qcs, "B", {"C"}, Outcome::wrong},
    {"QcsTwoTicked", Kind::qcs, "B", {"B", "C"}, Outcome::wrong},
    {"QcsNothingTicked", Kind::qcs, "B", {}, Outcome::wrong},
    {"QcsEmptyKey", Kind::qcs, "", {"B"}, Outcome::formatError},
    {"QcsTwoLetterKey", Kind::qcs, "BC", {"B"}, Outcome::formatError},
    {"QcsDigitKeyIsJudged", Kind::qcs, "1", {"A"}, Outcome::wrong},
};

TEST_P(Judging, JudgesTickedLettersAgainstTheKey)
{
    const JudgingCase &c = GetParam();
    RunningSession session;
    session.addNewEntry(7);
    for (const QString &letter : c.ticked)
        session.toggleProposition(7, letter);
    const RunningSession before = session;

    auto judge = [&] {
        if (c.kind == Kind::qcm)
            session.checkQCMAnswers(7, QString::fromUtf8(c.key), 33);
        else
            session.checkQCSAnswers(7, QString::fromUtf8(c.key), 33);
    };

    if (c.outcome == Outcome::formatError) {
        try {
            judge();
            FAIL() << "no failure";
        } catch (const Failure &failure) {
            EXPECT_EQ(failure.message, QStringLiteral("Format des réponses incorrect"));
            EXPECT_FALSE(failure.isUnauthorized);
            EXPECT_FALSE(failure.isUnexpected);
        }
        EXPECT_EQ(session.userInteractions, before.userInteractions);
        EXPECT_TRUE(session.userAnswers.isEmpty());
        EXPECT_TRUE(session.questionsAnswered.isEmpty());
        return;
    }

    judge();
    ASSERT_EQ(session.userAnswers.size(), 1);
    EXPECT_EQ(session.userAnswers[0],
              (SessionAnswerModel{7, c.outcome == Outcome::correct ? QStringLiteral("Juste") : QStringLiteral("Fausse"),
                                  33}));
    const UserInteractionModel &entry = session.userInteractions[0];
    EXPECT_TRUE(entry.showAnswers);
    EXPECT_EQ(entry.duration, 33);
    EXPECT_EQ(session.questionsAnswered, QList<qint64>{7});
    if (c.kind == Kind::qcm) {
        QStringList sorted = c.ticked;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
        EXPECT_EQ(entry.userPropositions, sorted);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, Judging, ::testing::ValuesIn(judgingCases),
                         [](const ::testing::TestParamInfo<JudgingCase> &info) { return std::string(info.param.name); });

}  // namespace

TEST(RunningSession, TogglingALetterTwiceUnticksItAndAQcsCanHoldTwoLetters)
{
    RunningSession session;
    session.addNewEntry(1);
    session.toggleProposition(1, "B");
    session.toggleProposition(1, "C");
    EXPECT_EQ(session.userInteractions[0].userPropositions, (QStringList{"B", "C"}));
    session.toggleProposition(1, "B");
    EXPECT_EQ(session.userInteractions[0].userPropositions, QStringList{"C"});
}

TEST(RunningSession, OperationsOnAQuestionNeverShownCreateItsEntryInsteadOfFailing)
{
    RunningSession session;
    session.toggleProposition(5, "A");
    session.revisionMode(6, 12);
    ASSERT_EQ(session.userInteractions.size(), 2);
    EXPECT_EQ(session.userInteractions[0], (UserInteractionModel{5, {"A"}, false, 0}));
    EXPECT_EQ(session.userInteractions[1], (UserInteractionModel{6, {}, true, 12}));
    EXPECT_EQ(session.questionsAnswered, QList<qint64>{6});
    EXPECT_TRUE(session.userAnswers.isEmpty());
}

TEST(RunningSession, AJudgedAnswerKeepsItsWordWhenTheQuestionIsLeftAgain)
{
    RunningSession session;
    session.setCorrectAnswer(1, 20);
    session.setVisitedQuestion(1, 25);
    session.setVisitedQuestion(2, 8);
    session.setVisitedQuestion(2, 11);
    session.setWrongAnswer(2, 14);
    EXPECT_EQ(session.userAnswers, (QList<SessionAnswerModel>{{1, "Juste", 25}, {2, "Fausse", 14}}));
}

TEST(RunningSession, AReadingTimeIsReplacedByItsTotalAndSummedOverTexts)
{
    RunningSession session;
    EXPECT_EQ(session.readingTotal(), 0);
    session.saveReadingCasCliniquesTextsDuration(40, 40);
    session.saveReadingCasCliniquesTextsDuration(40, 75);
    EXPECT_EQ(session.readingDurations, (QList<DurationReadingCasCliniquesTextsModel>{{40, 75}}));
    session.saveReadingCasCliniquesTextsDuration(90, 10);
    EXPECT_EQ(session.readingTotal(), 85);
}

TEST(RunningSession, TheReadingTotalIsSummedOn64BitsWithoutOverflow)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    const struct
    {
        QList<qint64> readings;
        qint64 total;
    } cases[] = {
        // Past the 32-bit range.
        {{2147483647, 10}, 2147483657LL},
        {{3000000000LL, 3000000000LL}, 6000000000LL},
        // Resumed from a file: a sum past the 64-bit range stays at its end.
        {{max, 5}, max},
        {{max - 1, 1}, max},
    };
    for (const auto &c : cases) {
        RunningSession session;
        qint64 page = 0;
        for (const qint64 reading : c.readings)
            session.saveReadingCasCliniquesTextsDuration(++page, reading);
        EXPECT_EQ(session.readingTotal(), c.total);
    }
}
