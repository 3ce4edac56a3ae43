/*
 * Tests the question card's state: the custom answer it sends for the ticked letters, how ticks
 * and type labels follow the question type, which letters a long press shows, and how its
 * bottom-sheet actions behave against the local back-end. Each sheet action is also run with a
 * delayed back-end answer while the card is deleted or the sheet is closed, with and without a
 * failure. These runs check that the sheet's busy flag is cleared, that a failure closes the sheet
 * or shows a toast only as the action declares, and that the card's copies stay unchanged.
 */
#include "question_tools_fixture.h"

#include "backend/state/question_tools_state.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_expansion_tile_controller.h"
#include "core/ui/widgets/toast_service.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

using testsupport::runTask;

namespace {

// --- The custom answer to send -----------------------------------------------------------

struct LetterCase
{
    // Suffix used for the generated test name.
    const char *name;
    // Letters ticked, in tap order.
    QStringList ticked;
    QString key;
    // Expected answer to send; empty when the ticked letters match the key's letters.
    QString sent;
};

// The key is compared as a set of letters, ignoring order and case: D, B, A ticked against key ABD
// sends an empty answer, while D, A against B sends the sorted AD. Ticking nothing also sends an
// empty answer.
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

// Each case's name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(QuestionCardState, AnswerToSend, testing::ValuesIn(letterCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Builds question 1012 with propositions A to C and key C, using the given type as both its type
// and its custom type, and the given custom answer.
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
    // The editor label starts from the question's own type, so ChoixSimple shows QCS.
    EXPECT_EQ(card.editorTypeLabel(), "QCS");
    card.toggleLetter("B");
    card.toggleLetter("A");  // a second letter never unticks the first
    EXPECT_EQ(card.selectedLetters(), (QStringList{"B", "A"}));
    // Two ticked letters turn the label to QCM, even on a single-choice question.
    EXPECT_EQ(card.editorTypeLabel(), "QCM");
    card.toggleLetter("B");
    // Tapping a ticked letter unticks only that letter.
    EXPECT_EQ(card.selectedLetters(), QStringList{"A"});
    card.toggleLetter("A");
    EXPECT_EQ(card.editorTypeLabel(), "QCS");  // none ticked: the question's own type
    // Unsaved taps leave the card's type as it was.
    EXPECT_EQ(card.customQuestionType(), "ChoixSimple");

    QuestionCardState unknown;
    // A type without letter choices ignores taps and is labelled N/A.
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
    // The present letters are the question's three propositions.
    EXPECT_EQ(card.presentLetters(), (QStringList{"A", "B", "C"}));
}

TEST(QuestionCardStateRules, MarkedLettersAreThoseOfTheAnswerInForceWhileShown)
{
    QuestionCardState card;
    card.setQuestion(questionOf("ChoixSimple"));
    card.start();
    EXPECT_EQ(card.markedLetters(), "");  // hidden until a long press
    card.longPress();
    // A long press shows the key, C, and a second long press hides it again.
    EXPECT_EQ(card.markedLetters(), "C");
    card.longPress();
    EXPECT_EQ(card.markedLetters(), "");

    // A custom answer takes the key's place.
    QuestionCardState custom;
    // The custom answer AB replaces the key C in the marked letters.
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
        // The card uses the tools of the tile controller held by the locator, so its requests
        // reach the fixture's back-end.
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
    // A successful save updates the card's answer and type copies, stores AB in the back-end, and
    // asks the sheet to close once.
    runTask(card.save(&sheet));
    EXPECT_EQ(card.customAnswers(), "AB");
    EXPECT_EQ(card.customQuestionType(), "ChoixMultiple");
    EXPECT_EQ(questiontools::customAnswer(backend(), demo(), 1012), QStringLiteral("AB"));
    EXPECT_EQ(closes.count(), 1);

    // Closed before the answer: the back-end applies it, the card keeps its copy.
    Fault slow;
    slow.delay = std::chrono::milliseconds(300);
    // The PUT is delayed by 300 ms, so the sheet can be closed and deleted before the answer
    // arrives.
    backend().setFault("PUT", "/questions/1012/customanswer", slow);
    card.openAnswerEditor();
    // The editor reopens with A and B ticked, so toggling A leaves B, which is what the back-end
    // ends up storing.
    card.toggleLetter("A");
    auto *late = new BottomSheetFlags;
    QCoro::Task<void> saving = card.save(late);
    late->setClosed(true);
    // The sheet is deleted while the save still waits, which checks that the save copes with its
    // sheet going away.
    delete late;
    runTask(std::move(saving));
    EXPECT_EQ(card.customAnswers(), "AB");
    EXPECT_EQ(questiontools::customAnswer(backend(), demo(), 1012), QStringLiteral("B"));
}

TEST_F(CardSheetsTest, ABlankReportIsRefusedAndAFailureStaysInTheSheet)
{
    BottomSheetFlags sheet;
    // A whitespace-only report is refused before any request: the field error shows and no POST is
    // counted.
    runTask(card.report(&sheet, " \n "));
    EXPECT_TRUE(card.reportError());
    EXPECT_EQ(card.reportErrorLine(), "* Champ obligatoire");
    EXPECT_EQ(countOf("POST", "/questions/1012/reportquestion"), 0);

    // After a server error, the field error clears and the generic message takes its place, the
    // sheet is no longer busy, and the card stays unreported.
    backend().setFault("POST", "/questions/1012/reportquestion", Fault::errorKey(500, "internal_error"));
    runTask(card.report(&sheet, "Faute"));
    EXPECT_FALSE(card.reportError());
    EXPECT_EQ(card.reportErrorLine(), "Une erreur est survenue");
    EXPECT_FALSE(sheet.isBusy());
    EXPECT_FALSE(card.isReported());
    // Once the report sheet is closed, the card shows no server error.
    card.reportSheetClosed();
    EXPECT_FALSE(card.serverError());
}

// --- A sheet's request while its card or the sheet goes away ----------------------------

// What happens while a sheet's request runs.
enum class Meanwhile { cardDeleted, cardDeletedAndItFails, sheetClosed, sheetClosedAndItFails };

// State shared by each action's prepare and run lambdas.
struct SheetActionContext
{
    LocalBackend &backend;
    QString demo;
    QuestionCardState &card;
    int row = -1;  // the lists sheet's row
};

struct SheetAction
{
    const char *name;
    // Readies the card and the back-end; the method and path of the request.
    std::function<std::pair<std::string, std::string>(SheetActionContext &)> prepare;
    // Starts the sheet's request on the card and returns its task without waiting for it.
    std::function<QCoro::Task<void>(SheetActionContext &, BottomSheetFlags *)> run;
    // How a failure ends the request while the sheet is open.
    bool failureClosesTheSheet;
    bool failureShowsAToast;
};

// Only Hide closes the sheet on failure; Hide, SaveAnswers, DeleteNote and AddToList show a toast.
const SheetAction sheetActions[] = {
    {"Hide", [](SheetActionContext &) { return std::pair{"POST", "/questions/1012/hidequestion"}; },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.hideOrShow(sheet); }, true, true},
    {"Report", [](SheetActionContext &) { return std::pair{"POST", "/questions/1012/reportquestion"}; },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.report(sheet, QStringLiteral("Faute")); },
     false, false},
    {"SaveAnswers",
     [](SheetActionContext &c) {
         // Ticks A in the editor so that the save has an answer to send.
         c.card.openAnswerEditor();
         c.card.toggleLetter(QStringLiteral("A"));
         return std::pair{"PUT", "/questions/1012/customanswer"};
     },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.save(sheet); }, false, true},
    {"WriteNote", [](SheetActionContext &) { return std::pair{"PUT", "/notes"}; },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.writeNote(sheet, QStringLiteral("Revoir")); },
     false, false},
    {"DeleteNote",
     [](SheetActionContext &c) {
         // Writes a note first and waits for it, so the delete has a note to remove.
         BottomSheetFlags editor;
         runTask(c.card.writeNote(&editor, QStringLiteral("Revoir")));
         return std::pair{"DELETE", "/notes/1012"};
     },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.removeNote(sheet, nullptr); }, false, true},
    {"AddToList",
     [](SheetActionContext &c) {
         // Adds a list, reloads the card's lists and records that list's row, which run passes to
         // changeList.
         const qint64 listId = questiontools::addList(c.backend, c.demo, QStringLiteral("Révisions"));
         BottomSheetFlags lists;
         runTask(c.card.reloadLists(&lists));
         const QList<ListModel> &loaded = c.card.tools()->lists();
         for (int row = 0; row < loaded.size(); ++row) {
             if (loaded.at(row).id() == listId)
                 c.row = row;
         }
         // The path carries the new list's id, so the fault applies to that list's add request.
         return std::pair{std::string("POST"), "/lists/" + std::to_string(listId) + "/addquestion/1012"};
     },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.changeList(sheet, c.row); }, false, true},
    {"NewList", [](SheetActionContext &) { return std::pair{"POST", "/lists"}; },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.newList(sheet, QStringLiteral("Cardio")); },
     false, false},
};

// Gives the name suffix for each Meanwhile value; the trailing empty return covers values outside
// the four cases.
const char *nameOf(Meanwhile meanwhile)
{
    switch (meanwhile) {
    case Meanwhile::cardDeleted:
        return "CardDeleted";
    case Meanwhile::cardDeletedAndItFails:
        return "CardDeletedAndItFails";
    case Meanwhile::sheetClosed:
        return "SheetClosed";
    case Meanwhile::sheetClosedAndItFails:
        return "SheetClosedAndItFails";
    }
    return "";
}

class CardSheetActionsTest : public QuestionToolsTest,
                             public testing::WithParamInterface<std::tuple<SheetAction, Meanwhile>>
{};

// The request is the sheet's: its busy flag drops whatever went meanwhile. A failure still ends
// an open sheet as it would with the card there; a closed sheet, or a card gone, hears no success.
TEST_P(CardSheetActionsTest, TheSheetEndsItsRequestAndOnlyALivingCardWithAnOpenSheetTakesTheAnswer)
{
    const auto &[action, meanwhile] = GetParam();
    // These two flags split the four Meanwhile cases into a failure flag and a deleted-card flag.
    const bool fails = meanwhile == Meanwhile::cardDeletedAndItFails || meanwhile == Meanwhile::sheetClosedAndItFails;
    const bool cardDeleted = meanwhile == Meanwhile::cardDeleted || meanwhile == Meanwhile::cardDeletedAndItFails;
    // The card lives on the heap so it can be deleted while its request runs.
    auto *card = new QuestionCardState;
    card->setQuestion(questionOf("ChoixMultiple"));
    card->setTools(locator().get<QuestionExpansionTileController>()->tools());
    card->start();
    SheetActionContext context{backend(), demo(), *card};
    const auto [method, path] = action.prepare(context);
    // Every case delays the answer by 200 ms, adding a 500 error only in the failing cases, so the
    // request is still running when the card or the sheet goes.
    Fault fault = fails ? Fault::errorKey(500, "internal_error") : Fault{};
    fault.delay = std::chrono::milliseconds(200);
    backend().setFault(method, path, fault);
    // Snapshots of the card's copies, its favourite lists and the toast serial, compared once the
    // request ends.
    const QuestionCardState::Copies copies = card->copies();
    const QList<ListesFavoris> lists = card->listesFavoris();
    const int toasts = ToastService::instance()->serial();

    BottomSheetFlags sheet;
    QSignalSpy closes(&sheet, &BottomSheetFlags::closeRequested);
    QCoro::Task<void> running = action.run(context, &sheet);
    // The request must have made the sheet busy before anything goes away.
    ASSERT_TRUE(sheet.isBusy());
    // Each run either deletes the card or closes the sheet, never both.
    if (cardDeleted)
        delete card;
    else
        sheet.setClosed(true);
    runTask(std::move(running));

    // Exactly one request reaches the back-end, whatever happened meanwhile.
    EXPECT_EQ(countOf(method, path), 1);
    EXPECT_FALSE(sheet.isBusy());
    // busyIndex returns to -1 along with the busy flag.
    EXPECT_EQ(sheet.busyIndex(), -1);
    // Only a failure after the card's deletion, with the sheet still open, closes the sheet or
    // shows the generic toast, each as the action declares.
    if (meanwhile == Meanwhile::cardDeletedAndItFails) {
        EXPECT_EQ(closes.count(), action.failureClosesTheSheet ? 1 : 0);
        EXPECT_EQ(ToastService::instance()->serial() != toasts, action.failureShowsAToast);
        if (action.failureShowsAToast) {
            EXPECT_EQ(ToastService::instance()->message(), QStringLiteral("Une erreur est survenue"));
        }
    } else {
        // In every other case nothing closes the sheet and no toast is shown, even when the
        // request succeeds after the card is gone.
        EXPECT_EQ(closes.count(), 0);
        EXPECT_EQ(ToastService::instance()->serial(), toasts);
    }
    // A living card whose sheet was closed keeps its copies and lists even when the request
    // succeeded.
    if (!cardDeleted) {
        EXPECT_EQ(card->copies(), copies);
        EXPECT_EQ(card->listesFavoris(), lists);
        EXPECT_FALSE(card->serverError());
        delete card;
    }
}

// Every action runs with every Meanwhile case, seven times four, giving 28 tests named by the
// action and then the case.
INSTANTIATE_TEST_SUITE_P(QuestionCardState, CardSheetActionsTest,
                         testing::Combine(testing::ValuesIn(sheetActions),
                                          testing::Values(Meanwhile::cardDeleted, Meanwhile::cardDeletedAndItFails,
                                                          Meanwhile::sheetClosed, Meanwhile::sheetClosedAndItFails)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + nameOf(std::get<1>(info.param));
                         });

}  // namespace
