#include "question_tools_fixture.h"

#include "backend/state/question_tools_state.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_expansion_tile_controller.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

using testsupport::runTask;

namespace {

// --- The custom answer to send -----------------------------------------------------------

struct LetterCase
{
    const char *name;
    QStringList ticked;
    QString key;
    QString sent;
};

const LetterCase letterCases[] = {
    {"KeyLettersInAnyOrder", {"D", "B", "A"}, "ABD", ""},
    {"KeyGivenInAnotherOrder", {"A", "B", "D"}, "DBA", ""},
    {"KeyInLowerCase", {"A", "C"}, "ca", ""},
    {"NothingTicked", {}, "ABD", ""},
    {"SortedLetters", {"D", "A"}, "B", "AD"},
    {"ASubsetOfTheKey", {"A"}, "AB", "A"},
    {"NoKey", {"C"}, "", "C"},
};

class AnswerToSend : public testing::TestWithParam<LetterCase>
{};

TEST_P(AnswerToSend, IsEmptyForTheKeysLetterSetElseTheSortedLetters)
{
    const LetterCase &c = GetParam();
    EXPECT_EQ(QuestionCardState::answerToSend(c.ticked, c.key), c.sent);
}

INSTANTIATE_TEST_SUITE_P(QuestionCardState, AnswerToSend, testing::ValuesIn(letterCases),
                         [](const auto &info) { return std::string(info.param.name); });

QuestionModel questionOf(const QString &type, const QString &custom = {})
{
    QJsonObject o{{"id", 1012}, {"module", "M"}, {"hasPictures", false}, {"year", 0}, {"catchingUp", false},
                  {"course", "C"}, {"text", "T"}, {"propositionA", "a"}, {"propositionB", "b"},
                  {"propositionC", "c"}, {"correctAnswers", "C"}, {"customAnswers", custom}, {"hasNote", false},
                  {"isReported", false}, {"note", ""}, {"hasAttachments", false}, {"isHidden", false},
                  {"attachmentsTotal", 0}, {"isCasClinique", false}, {"casCliniqueId", 0}, {"orderCasClinique", 0},
                  {"casCliniqueTotalQuestion", 0}, {"type", type}, {"customType", type},
                  {"listesFavoris", QJsonArray()}};
    return QuestionModel::fromJson(o);
}

TEST(QuestionCardStateRules, TicksFollowTheLetterRuleAndTheLabelTheChoice)
{
    QuestionCardState card;
    card.setQuestion(questionOf("ChoixSimple"));
    card.start();
    card.openAnswerEditor();
    EXPECT_EQ(card.editorTypeLabel(), "QCS");
    card.toggleLetter("B");
    card.toggleLetter("A");  // a second letter never unticks the first
    EXPECT_EQ(card.selectedLetters(), (QStringList{"B", "A"}));
    EXPECT_EQ(card.editorTypeLabel(), "QCM");
    card.toggleLetter("B");
    EXPECT_EQ(card.selectedLetters(), QStringList{"A"});
    card.toggleLetter("A");
    EXPECT_EQ(card.editorTypeLabel(), "QCS");  // none ticked: the question's own type
    // Unsaved taps leave the card's type as it was.
    EXPECT_EQ(card.customQuestionType(), "ChoixSimple");

    QuestionCardState unknown;
    unknown.setQuestion(questionOf("TextCasClinique"));
    unknown.start();
    unknown.toggleLetter("A");
    EXPECT_TRUE(unknown.selectedLetters().isEmpty());
    EXPECT_EQ(unknown.editorTypeLabel(), "N/A");
}

TEST(QuestionCardStateRules, HeaderAndLabels)
{
    EXPECT_EQ(QuestionCardState::questionTypeLabel("ChoixSimple"), "QCS");
    EXPECT_EQ(QuestionCardState::questionTypeLabel("ChoixMultiple"), "QCM");
    EXPECT_EQ(QuestionCardState::questionTypeLabel("TextCasClinique"), "N/A");
    QuestionCardState card;
    card.setQuestion(questionOf("ChoixSimple"));
    EXPECT_EQ(card.headerExam(), "");
    EXPECT_EQ(card.presentLetters(), (QStringList{"A", "B", "C"}));
}

TEST(QuestionCardStateRules, MarkedLettersAreThoseOfTheAnswerInForceWhileShown)
{
    QuestionCardState card;
    card.setQuestion(questionOf("ChoixSimple"));
    card.start();
    EXPECT_EQ(card.markedLetters(), "");  // hidden until a long press
    card.longPress();
    EXPECT_EQ(card.markedLetters(), "C");
    card.longPress();
    EXPECT_EQ(card.markedLetters(), "");

    // A custom answer takes the key's place.
    QuestionCardState custom;
    custom.setQuestion(questionOf("ChoixMultiple", "AB"));
    custom.start();
    custom.longPress();
    EXPECT_EQ(custom.markedLetters(), "AB");
}

// --- Sheets against the back-end ---------------------------------------------------------

class CardSheetsTest : public QuestionToolsTest
{
protected:
    void SetUp() override
    {
        QuestionToolsTest::SetUp();
        card.setQuestion(questionOf("ChoixMultiple"));
        card.setTools(locator().get<QuestionExpansionTileController>()->tools());
        card.start();
    }

    QuestionCardState card;
};

TEST_F(CardSheetsTest, ASavedAnswerSetsTheCardsCopiesAndASheetClosedMeanwhileChangesNothing)
{
    card.openAnswerEditor();
    card.toggleLetter("B");
    card.toggleLetter("A");
    BottomSheetFlags sheet;
    QSignalSpy closes(&sheet, &BottomSheetFlags::closeRequested);
    runTask(card.save(&sheet));
    EXPECT_EQ(card.customAnswers(), "AB");
    EXPECT_EQ(card.customQuestionType(), "ChoixMultiple");
    EXPECT_EQ(questiontools::customAnswer(backend(), demo(), 1012), QStringLiteral("AB"));
    EXPECT_EQ(closes.count(), 1);

    // Closed before the answer: the back-end applies it, the card keeps its copy.
    Fault slow;
    slow.delay = std::chrono::milliseconds(300);
    backend().setFault("PUT", "/questions/1012/customanswer", slow);
    card.openAnswerEditor();
    card.toggleLetter("A");
    auto *late = new BottomSheetFlags;
    QCoro::Task<void> saving = card.save(late);
    late->setClosed(true);
    delete late;
    runTask(std::move(saving));
    EXPECT_EQ(card.customAnswers(), "AB");
    EXPECT_EQ(questiontools::customAnswer(backend(), demo(), 1012), QStringLiteral("B"));
}

TEST_F(CardSheetsTest, ABlankReportIsRefusedAndAFailureStaysInTheSheet)
{
    BottomSheetFlags sheet;
    runTask(card.report(&sheet, " \n "));
    EXPECT_TRUE(card.reportError());
    EXPECT_EQ(card.reportErrorLine(), "* Champ obligatoire");
    EXPECT_EQ(countOf("POST", "/questions/1012/reportquestion"), 0);

    backend().setFault("POST", "/questions/1012/reportquestion", Fault::errorKey(500, "internal_error"));
    runTask(card.report(&sheet, "Faute"));
    EXPECT_FALSE(card.reportError());
    EXPECT_EQ(card.reportErrorLine(), "Une erreur est survenue");
    EXPECT_FALSE(sheet.isBusy());
    EXPECT_FALSE(card.isReported());
    card.reportSheetClosed();
    EXPECT_FALSE(card.serverError());
}

}  // namespace
