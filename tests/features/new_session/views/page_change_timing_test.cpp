// The time of the session's pages as the player moves between them: what the page left keeps,
// and the clock of the page entered. The records and the clock are the test's own.
#include "features/new_session/views/page_change_timing.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QuestionModel questionOf(qint64 id, const QString &type, const QString &key, const QString &customKey = {},
                         qint64 caseId = 0)
{
    const QJsonObject o{{"id", id},
                        {"module", "M"},
                        {"hasPictures", false},
                        {"year", 0},
                        {"catchingUp", false},
                        {"course", "C"},
                        {"text", "T"},
                        {"propositionA", "a"},
                        {"propositionB", "b"},
                        {"propositionC", "c"},
                        {"correctAnswers", key},
                        {"customAnswers", customKey},
                        {"hasNote", false},
                        {"isReported", false},
                        {"note", ""},
                        {"hasAttachments", false},
                        {"isHidden", false},
                        {"attachmentsTotal", 0},
                        {"isCasClinique", caseId != 0},
                        {"casCliniqueId", caseId},
                        {"orderCasClinique", 0},
                        {"casCliniqueTotalQuestion", 0},
                        {"type", type},
                        {"customType", type},
                        {"listesFavoris", QJsonArray()}};
    return QuestionModel::fromJson(o);
}

// The session's pages: questions with and without an answer key, a clinical case with its text
// page (10) and two questions, and the text page of a case with no question in the session (20).
QList<QuestionModel> sessionPages()
{
    return {questionOf(1, u"ChoixMultiple"_s, u"AB"_s),      questionOf(2, u"ChoixSimple"_s, u"C"_s),
            questionOf(3, u"ChoixMultiple"_s, {}),           questionOf(4, u"ChoixMultiple"_s, {}, u"BD"_s),
            questionOf(10, u"TextCasClinique"_s, {}, {}, 7), questionOf(11, u"ChoixMultiple"_s, u"A"_s, {}, 7),
            questionOf(12, u"ChoixSimple"_s, u"B"_s, {}, 7), questionOf(20, u"TextCasClinique"_s, {}, {}, 8)};
}

// The records of the session; what the timing writes is logged.
class Records final : public PageChangeTiming::Records
{
public:
    const QList<QuestionModel> &questions() const override { return pages; }
    UserInteractionModel interaction(qint64 questionId) override
    {
        auto it = interactions.find(questionId);
        if (it == interactions.end()) {
            UserInteractionModel fresh;
            fresh.questionID = questionId;
            it = interactions.insert(questionId, fresh);
        }
        return *it;
    }
    void setInteractionDuration(qint64 questionId, qint64 seconds) override
    {
        written.append(u"duration %1: %2"_s.arg(questionId).arg(seconds));
        interactions[questionId].duration = seconds;
    }
    void setVisitedQuestion(qint64 questionId, qint64 seconds) override
    {
        written.append(u"visited %1: %2"_s.arg(questionId).arg(seconds));
    }
    void saveReadingCasCliniquesTextsDuration(qint64 questionId, qint64 seconds) override
    {
        written.append(u"reading %1: %2"_s.arg(questionId).arg(seconds));
    }

    QList<QuestionModel> pages = sessionPages();
    QHash<qint64, UserInteractionModel> interactions;
    QStringList written;
};

class Clock final : public PageChangeTiming::Clock
{
public:
    int elapsed() const override { return seconds; }
    void setElapsed(int value) override { seconds = value; }
    void startTimer() override { running = true; }
    void cancelTimer() override { running = false; }

    int seconds = 0;
    bool running = false;
};

// The seconds already spent on a page before the change.
int secondsSpentOn(qint64 questionId)
{
    return int(questionId) * 10;
}

struct PageChangeCase
{
    const char *name;
    std::optional<qint64> left;
    // The questions whose answers show.
    QList<qint64> revealed;
    qint64 entered;
    // What the page left keeps of the 50 seconds its clock shows.
    QStringList kept;
    bool clockRuns;
};

void PrintTo(const PageChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

const QStringList firstVisited{u"duration 1: 50"_s, u"visited 1: 50"_s};

const PageChangeCase pageChangeCases[] = {
    // The page left.
    {"AnOpenQuestionKeepsItsTimeAsVisited", 1, {}, 2, firstVisited, true},
    {"ARevealedQuestionKeepsNothing", 1, {1}, 2, {}, true},
    {"AQuestionWithoutAnswerKeyKeepsItsTimeAlone", 3, {}, 1, {u"duration 3: 50"_s}, true},
    {"CustomAnswersAreAnAnswerKey", 4, {}, 1, {u"duration 4: 50"_s, u"visited 4: 50"_s}, true},
    {"ATextPageKeepsItsReadingTime", 10, {}, 11, {u"duration 10: 50"_s, u"reading 10: 50"_s}, true},
    {"ARevealedTextPageKeepsNothing", 10, {10}, 11, {}, true},
    {"APageOutsideTheSessionKeepsNothing", std::nullopt, {}, 1, {}, true},
    // The page entered.
    {"ARevealedQuestionLeavesTheClockStopped", 1, {2}, 2, firstVisited, false},
    {"ATextPageRunsTheClockWhileOneOfItsQuestionsIsOpen", 1, {11}, 10, firstVisited, true},
    {"ATextPageLeavesTheClockStoppedOnceAllItsQuestionsAreRevealed", 1, {11, 12}, 10, firstVisited, false},
    {"ATextPageFollowsItsQuestionsNotItsOwnRecord", 1, {10}, 10, firstVisited, true},
    {"ATextPageWithoutQuestionsLeavesTheClockStopped", 1, {}, 20, firstVisited, false},
};

class PageChangeTimingTable : public testing::TestWithParam<PageChangeCase>
{};

TEST_P(PageChangeTimingTable, ThePageLeftKeepsItsTimeAndTheClockFollowsThePageEntered)
{
    const PageChangeCase &c = GetParam();
    auto owned = std::make_unique<Records>();
    Records &records = *owned;
    for (const QuestionModel &q : std::as_const(records.pages)) {
        UserInteractionModel interaction;
        interaction.questionID = q.id();
        interaction.duration = secondsSpentOn(q.id());
        interaction.showAnswers = c.revealed.contains(q.id());
        records.interactions.insert(q.id(), interaction);
    }
    Clock clock;
    clock.seconds = 50;
    clock.running = true;
    PageChangeTiming timing(std::move(owned), clock);

    const QuestionModel *left = nullptr;
    const QuestionModel *entered = nullptr;
    for (const QuestionModel &q : std::as_const(records.pages)) {
        if (c.left == q.id())
            left = &q;
        if (c.entered == q.id())
            entered = &q;
    }
    ASSERT_TRUE(entered);
    timing.pageChanged(left, *entered);

    EXPECT_EQ(records.written, c.kept);
    EXPECT_EQ(clock.seconds, secondsSpentOn(c.entered)) << "the clock shows the time spent on the page entered";
    EXPECT_EQ(clock.running, c.clockRuns);
}

INSTANTIATE_TEST_SUITE_P(PageChangeTiming, PageChangeTimingTable, testing::ValuesIn(pageChangeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PageChangeTiming, ThePageEnteredAndTheQuestionsOfItsCaseGetTheirRecords)
{
    auto owned = std::make_unique<Records>();
    Records &records = *owned;
    Clock clock;
    clock.seconds = 12;
    PageChangeTiming timing(std::move(owned), clock);

    timing.pageChanged(nullptr, records.pages.at(4));

    QList<qint64> ids = records.interactions.keys();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{10, 11, 12}));
    EXPECT_TRUE(records.written.isEmpty());
    EXPECT_EQ(clock.seconds, 0) << "a page seen for the first time starts from 0 s";
    EXPECT_TRUE(clock.running);
}

}  // namespace
