/*
 * Exercises the question card state and its bottom sheets in five layers. The first is pure rules
 * with no back-end: which custom answer is sent, type labels, and the letters marked on a long
 * press. The second drives the sheets against the local back-end through the QuestionToolsTest
 * fixture, with faults or delays set per method and path. The third runs a sheet's request while
 * its card is deleted or the sheet is closed, checking that the stored change still reaches the
 * card's record in the route's PageStorage. The rest cover cards made again on the same route,
 * opening sheets and menu entries by enum value, and where the notes sheet's photo strip is put
 * back.
 */
#include "question_tools_fixture.h"

#include "backend/state/question_tools_state.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/page_storage.h"
#include "core/service_locator/locator.h"
#include "core/services/unauthorized_user_service.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/custom_answers_sheet_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/favorite_lists_sheet_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/hide_show_sheet_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/notes_sheet_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/report_sheet_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_expansion_tile_controller.h"
#include "core/ui/widgets/toast_service.h"
#include "recording_card_host.h"
#include "support/card_sheet_states.h"
#include "support/test_support.h"

#include <QCoreApplication>

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

using testsupport::runTask;
using testsupport::sheetOf;
using namespace Qt::StringLiterals;

namespace {

// --- The custom answer to send -----------------------------------------------------------

struct LetterCase
{
    // The test-name suffix, so it must stay a valid identifier.
    const char *name;
    // The letters in the order they were tapped.
    QStringList ticked;
    // The question's key, as it would be given.
    QString key;
    // What answerToSend must return for this case.
    QString sent;
};

// The rule these cases pin: when the ticked letters, as a set, are exactly the key's letters (in
// any order or case), nothing is sent; otherwise the ticked letters are sent sorted. For example,
// ticks D and A against key B give "AD". Nothing ticked also gives "".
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
    EXPECT_EQ(CustomAnswersSheetState::answerToSend(c.ticked, c.key), c.sent);
}

INSTANTIATE_TEST_SUITE_P(CustomAnswersSheetState, AnswerToSend, testing::ValuesIn(letterCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Fills every field fromJson reads. The key is always "C", and type and customType start equal.
// The default id 1012 matches the paths the faults below are set on.
QuestionModel questionOf(const QString &type, const QString &custom = {}, bool hasPictures = false, qint64 id = 1012)
{
    QJsonObject o{{"id", id},
                  {"module", "M"},
                  {"hasPictures", hasPictures},
                  {"year", 0},
                  {"catchingUp", false},
                  {"course", "C"},
                  {"text", "T"},
                  {"propositionA", "a"},
                  {"propositionB", "b"},
                  {"propositionC", "c"},
                  {"correctAnswers", "C"},
                  {"customAnswers", custom},
                  {"hasNote", false},
                  {"isReported", false},
                  {"note", ""},
                  {"hasAttachments", false},
                  {"isHidden", false},
                  {"attachmentsTotal", 0},
                  {"isCasClinique", false},
                  {"casCliniqueId", 0},
                  {"orderCasClinique", 0},
                  {"casCliniqueTotalQuestion", 0},
                  {"type", type},
                  {"customType", type},
                  {"listesFavoris", QJsonArray()}};
    return QuestionModel::fromJson(o);
}

QuestionModel picturedQuestion(qint64 id)
{
    // With hasPictures set, starting the card asks the back-end for the question's image names.
    return questionOf("ChoixMultiple", {}, true, id);
}

TEST(CustomAnswersSheetStateRules, TicksFollowTheLetterRuleAndTheLabelTheChoice)
{
    QuestionCardState card;
    card.setQuestion(questionOf("ChoixSimple"));
    card.start();
    const auto editor = sheetOf<CustomAnswersSheetState>(&card);
    EXPECT_EQ(editor->editorTypeLabel(), "QCS");
    editor->toggleLetter("B");
    editor->toggleLetter("A");  // a second letter never unticks the first
    // The ticks keep their tap order; answerToSend sorts them only when the answer is sent.
    EXPECT_EQ(editor->selectedLetters(), (QStringList{"B", "A"}));
    EXPECT_EQ(editor->editorTypeLabel(), "QCM");
    editor->toggleLetter("B");
    EXPECT_EQ(editor->selectedLetters(), QStringList{"A"});
    editor->toggleLetter("A");
    // With one letter ticked the label reads QCS and with two QCM, whatever the question's own
    // type.
    EXPECT_EQ(editor->editorTypeLabel(), "QCS");  // none ticked: the question's own type
    // Unsaved taps leave the card's type as it was.
    EXPECT_EQ(card.customQuestionType(), "ChoixSimple");

    QuestionCardState unknown;
    // For a type with no letter label, a tap ticks nothing and the label stays N/A.
    unknown.setQuestion(questionOf("TextCasClinique"));
    unknown.start();
    const auto unknownEditor = sheetOf<CustomAnswersSheetState>(&unknown);
    unknownEditor->toggleLetter("A");
    EXPECT_TRUE(unknownEditor->selectedLetters().isEmpty());
    EXPECT_EQ(unknownEditor->editorTypeLabel(), "N/A");
}

TEST(QuestionCardStateRules, HeaderAndLabels)
{
    EXPECT_EQ(CustomAnswersSheetState::questionTypeLabel("ChoixSimple"), "QCS");
    EXPECT_EQ(CustomAnswersSheetState::questionTypeLabel("ChoixMultiple"), "QCM");
    EXPECT_EQ(CustomAnswersSheetState::questionTypeLabel("TextCasClinique"), "N/A");
    QuestionCardState card;
    card.setQuestion(questionOf("ChoixSimple"));
    EXPECT_EQ(card.headerExam(), "");
    // The three propositions a, b and c make the letters A, B and C present.
    EXPECT_EQ(card.presentLetters(), (QStringList{"A", "B", "C"}));
}

TEST(QuestionCardStateRules, MarkedLettersAreThoseOfTheAnswerInForceWhileShown)
{
    QuestionCardState card;
    card.setQuestion(questionOf("ChoixSimple"));
    card.start();
    EXPECT_EQ(card.markedLetters(), "");  // hidden until a long press
    card.longPress();
    // "C" is the key every question built by questionOf carries.
    EXPECT_EQ(card.markedLetters(), "C");
    card.longPress();
    EXPECT_EQ(card.markedLetters(), "");

    // A custom answer takes the key's place.
    QuestionCardState custom;
    // The stored custom answer "AB" is what a long press then shows.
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
        // Tools come from the locator's controller, so the card's sheets reach the fixture's
        // back-end; start is called only after question and tools are set.
        card.setTools(locator().get<QuestionExpansionTileController>()->tools());
        card.start();
    }

    // One card per test, shared by every sheet the test opens.
    QuestionCardState card;
};

TEST_F(CardSheetsTest, ASavedAnswerSetsTheCardsCopiesAlsoWhenItsSheetClosedMeanwhile)
{
    BottomSheetFlags sheet;
    // The sheet state is bound to these flags, so the test can watch the close request and the
    // busy state.
    const auto editor = sheetOf<CustomAnswersSheetState>(&card, &sheet);
    editor->toggleLetter("B");
    editor->toggleLetter("A");
    QSignalSpy closes(&sheet, &BottomSheetFlags::closeRequested);
    // runTask drives the save's coroutine to its end before the checks read anything.
    runTask(editor->save());
    EXPECT_EQ(card.customAnswers(), "AB");
    EXPECT_EQ(card.customQuestionType(), "ChoixMultiple");
    EXPECT_EQ(questiontools::customAnswer(backend(), demo(), 1012), QStringLiteral("AB"));
    // A successful save asks its sheet to close exactly once.
    EXPECT_EQ(closes.count(), 1);

    // Closed before the answer: the back-end stored it, so the card shows it ("modifier" starts
    // from it); only the sheet's own reactions are skipped.
    Fault slow;
    // 300 ms keeps the request running while the sheet is closed and deleted below.
    slow.delay = std::chrono::milliseconds(300);
    backend().setFault("PUT", "/questions/1012/customanswer", slow);
    // Made on the heap so it can be deleted while its sheet's request is still running.
    auto *late = new BottomSheetFlags;
    auto lateEditor = sheetOf<CustomAnswersSheetState>(&card, late);
    // The editor starts from the card's saved "AB", so tapping A unticks it and leaves "B".
    lateEditor->toggleLetter("A");
    // The task is started but not driven; it finishes in runTask only after the sheet and its
    // state are gone.
    QCoro::Task<void> saving = lateEditor->save();
    late->setClosed(true);
    delete late;
    lateEditor.reset();
    runTask(std::move(saving));
    EXPECT_EQ(questiontools::customAnswer(backend(), demo(), 1012), QStringLiteral("B"));
    EXPECT_EQ(card.customAnswers(), "B");
    // One letter saved makes the card's type ChoixSimple, as the label rule gives.
    EXPECT_EQ(card.customQuestionType(), "ChoixSimple");
    EXPECT_EQ(sheetOf<CustomAnswersSheetState>(&card)->selectedLetters(), QStringList{"B"});
}

// The three sheets with one text field share one road: a blank text is refused with the
// field's error and sends nothing; a failure stays on the sheet's server line, and the sheet
// stays open; a new opening of the sheet starts without either.
struct TextSheetCase
{
    // The test-name suffix.
    const char *name;
    // The method and path the request is counted on and faulted at.
    std::string method;
    std::string path;
    // Opens the sheet on the card, bound to the given flags.
    std::function<std::unique_ptr<TextSheetState>(QuestionCardState *, BottomSheetFlags *)> open;
    // Submits the text through the sheet's own action.
    std::function<QCoro::Task<void>(TextSheetState &, QString)> send;
};

// Each paired with the sheet's own request, so countOf can prove a blank text sent nothing.
const TextSheetCase textSheetCases[] = {
    {"Report", "POST", "/questions/1012/reportquestion",
     [](QuestionCardState *card, BottomSheetFlags *flags) { return sheetOf<ReportSheetState>(card, flags); },
     [](TextSheetState &sheet, QString text) { return static_cast<ReportSheetState &>(sheet).report(std::move(text)); }},
    {"NoteEditor", "PUT", "/notes",
     [](QuestionCardState *card, BottomSheetFlags *flags) { return sheetOf<NoteEditorSheetState>(card, flags); },
     [](TextSheetState &sheet, QString text) {
         return static_cast<NoteEditorSheetState &>(sheet).writeNote(std::move(text));
     }},
    {"NewList", "POST", "/lists",
     [](QuestionCardState *card, BottomSheetFlags *flags) { return sheetOf<NewListSheetState>(card, flags); },
     [](TextSheetState &sheet, QString text) {
         return static_cast<NewListSheetState &>(sheet).newList(std::move(text));
     }},
};

class TextSheetsTest : public CardSheetsTest, public testing::WithParamInterface<TextSheetCase>
{};

TEST_P(TextSheetsTest, ABlankTextIsRefusedAndAFailureStaysInTheSheet)
{
    const TextSheetCase &c = GetParam();
    BottomSheetFlags sheet;
    QSignalSpy closes(&sheet, &BottomSheetFlags::closeRequested);
    const auto state = c.open(&card, &sheet);
    // A text of only spaces and a newline counts as blank.
    runTask(c.send(*state, " \n "));
    EXPECT_TRUE(state->fieldError());
    EXPECT_EQ(state->errorLine(), "* Champ obligatoire");
    EXPECT_EQ(countOf(c.method, c.path), 0);

    // Every later request on this method and path answers 500 until the fault is cleared.
    backend().setFault(c.method, c.path, Fault::errorKey(500, "internal_error"));
    runTask(c.send(*state, "Faute"));
    EXPECT_FALSE(state->fieldError());
    EXPECT_TRUE(state->serverError());
    EXPECT_EQ(state->errorLine(), "Une erreur est survenue");
    // After a failure the sheet's busy flag is down, so it can be used again.
    EXPECT_FALSE(sheet.isBusy());
    EXPECT_EQ(closes.count(), 0);
    // A failed request changes none of the card's flags.
    EXPECT_FALSE(card.isReported());
    EXPECT_FALSE(card.hasNote());

    // A new state on the same flags starts with its server line clear.
    const auto again = c.open(&card, &sheet);
    EXPECT_FALSE(again->serverError());
    EXPECT_EQ(again->errorLine(), "");
}

INSTANTIATE_TEST_SUITE_P(TextSheetState, TextSheetsTest, testing::ValuesIn(textSheetCases),
                         [](const auto &info) { return std::string(info.param.name); });

// --- A sheet's request while its card or the sheet goes away ----------------------------

// What happens while a sheet's request runs.
enum class Meanwhile { cardDeleted, cardDeletedAndItFails, sheetClosed, sheetClosedAndItFails };

// What the tests hand each SheetAction; prepare fills row and listId for the lists action.
struct SheetActionContext
{
    LocalBackend &backend;
    QString demo;
    QuestionCardState &card;
    // Stays -1 when the list is not found among the loaded rows.
    int row = -1;  // the lists sheet's row
    qint64 listId = 0;
    // The state of the sheet whose request runs; it lives on when the card goes.
    std::unique_ptr<CardSheetState> state;

    // Keeps the opened state here rather than on the card, so the request can finish after the
    // card is deleted. The reference is taken before the move, and it stays valid because moving
    // the unique_ptr leaves the object where it is.
    template<class State>
    State &open(BottomSheetFlags *flags)
    {
        auto made = sheetOf<State>(&card, flags);
        State &opened = *made;
        state = std::move(made);
        return opened;
    }
};

struct SheetAction
{
    const char *name;
    // Readies the card and the back-end; the method and path of the request.
    std::function<std::pair<std::string, std::string>(SheetActionContext &)> prepare;
    // Opens the sheet and starts its request without driving it.
    std::function<QCoro::Task<void>(SheetActionContext &, BottomSheetFlags *)> run;
    // What a success files in the card's record.
    std::function<void(const SheetActionContext &, PageStorageData &)> lands;
    // Whether a success asks the sheet to close while it is still open.
    bool successClosesTheSheet;
    // How a failure ends the request while the sheet is open.
    bool failureClosesTheSheet;
    // Checked against the toast serial when the card went but the sheet stayed open.
    bool failureShowsAToast;
};

const SheetAction sheetActions[] = {
    {"Hide",
     [](SheetActionContext &) {
         // Converts on return to the pair of strings the field declares.
         return std::pair{"POST", "/questions/1012/hidequestion"};
     },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.open<HideShowSheetState>(sheet).hideOrShow(); },
     [](const SheetActionContext &, PageStorageData &r) { r.isHidden = true; }, true, true, true},
    {"Report",
     [](SheetActionContext &) {
         return std::pair{"POST", "/questions/1012/reportquestion"};
     },
     [](SheetActionContext &c, BottomSheetFlags *sheet) {
         return c.open<ReportSheetState>(sheet).report(QStringLiteral("Faute"));
     },
     [](const SheetActionContext &, PageStorageData &r) { r.isReported = true; }, true, false, false},
    {"SaveAnswers",
     [](SheetActionContext &) {
         return std::pair{"PUT", "/questions/1012/customanswer"};
     },
     [](SheetActionContext &c, BottomSheetFlags *sheet) {
         CustomAnswersSheetState &editor = c.open<CustomAnswersSheetState>(sheet);
         editor.toggleLetter(QStringLiteral("A"));
         return editor.save();
     },
     [](const SheetActionContext &, PageStorageData &r) {
         r.customAnswers = QStringLiteral("A");
         r.customQuestionType = QStringLiteral("ChoixSimple");
     },
     true, false, true},
    {"WriteNote",
     [](SheetActionContext &) {
         return std::pair{"PUT", "/notes"};
     },
     [](SheetActionContext &c, BottomSheetFlags *sheet) {
         return c.open<NoteEditorSheetState>(sheet).writeNote(QStringLiteral("Revoir"));
     },
     [](const SheetActionContext &, PageStorageData &r) {
         r.note = QStringLiteral("Revoir");
         r.hasNote = true;
     },
     true, false, false},
    {"DeleteNote",
     [](SheetActionContext &c) {
         // Writes a note first, with its own flags, so the delete has a note to remove; that write
         // runs before the fault is set.
         BottomSheetFlags editor;
         runTask(sheetOf<NoteEditorSheetState>(&c.card, &editor)->writeNote(QStringLiteral("Revoir")));
         return std::pair{"DELETE", "/notes/1012"};
     },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.open<NotesSheetState>(nullptr).removeNote(sheet); },
     [](const SheetActionContext &, PageStorageData &r) {
         r.note.clear();
         r.hasNote = false;
     },
     true, false, true},
    {"AddToList",
     [](SheetActionContext &c) {
         // Makes a list, then reloads the card's lists so the new one has a row that changeList
         // can take.
         c.listId = questiontools::addList(c.backend, c.demo, QStringLiteral("Révisions"));
         BottomSheetFlags lists;
         runTask(sheetOf<FavoriteListsSheetState>(&c.card, &lists)->reloadLists());
         const QList<ListModel> &loaded = c.card.tools()->lists();
         for (int row = 0; row < loaded.size(); ++row) {
             if (loaded.at(row).id() == c.listId)
                 c.row = row;
         }
         // The path is built as a std::string because it holds the new list's id.
         return std::pair{std::string("POST"), "/lists/" + std::to_string(c.listId) + "/addquestion/1012"};
     },
     [](SheetActionContext &c, BottomSheetFlags *sheet) {
         return c.open<FavoriteListsSheetState>(sheet).changeList(c.row);
     },
     [](const SheetActionContext &c, PageStorageData &r) {
         // A success adds the list to the card's record under the name it was made with.
         r.listesFavoris.append(ListesFavoris(c.listId, QStringLiteral("Révisions")));
     },
     false, false, true},
    {"NewList",
     [](SheetActionContext &) {
         return std::pair{"POST", "/lists"};
     },
     [](SheetActionContext &c, BottomSheetFlags *sheet) {
         return c.open<NewListSheetState>(sheet).newList(QStringLiteral("Cardio"));
     },
     [](const SheetActionContext &, PageStorageData &) {}, true, false, false},
};

// Turns each value into a test-name suffix; the empty string is only reached for a value outside
// the enum.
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

// Run for every pair of SheetAction and Meanwhile.
class CardSheetActionsTest : public QuestionToolsTest,
                             public testing::WithParamInterface<std::tuple<SheetAction, Meanwhile>>
{};

// The request is the sheet's: its busy flag drops whatever went meanwhile. What the back-end
// stored lands in the card's record (the card made again on the route shows it), whether the
// sheet closed or the card went; only an open sheet reacts (closes, shows a failure).
TEST_P(CardSheetActionsTest, TheSheetEndsItsRequestAndAStoredChangeAlwaysLandsInTheCardsRecord)
{
    const auto &[action, meanwhile] = GetParam();
    // The two AndItFails cases get a failing response; the others get a delayed success.
    const bool fails = meanwhile == Meanwhile::cardDeletedAndItFails || meanwhile == Meanwhile::sheetClosedAndItFails;
    const bool cardDeleted = meanwhile == Meanwhile::cardDeleted || meanwhile == Meanwhile::cardDeletedAndItFails;
    PageStorage route;
    // Reads the record straight from the route's storage, so it can still be read after the card
    // is deleted.
    const CardRecord record(&route, CardRecord::keyOf(1012));
    // On the heap so it can be deleted while its sheet's request runs.
    auto *card = new QuestionCardState;
    card->setQuestion(questionOf("ChoixMultiple"));
    card->setTools(locator().get<QuestionExpansionTileController>()->tools());
    card->setPageStorage(&route);
    card->start();
    SheetActionContext context{backend(), demo(), *card, -1, 0, {}};
    // prepare runs before the fault is set, so its own requests (a note to delete, a list to add)
    // are neither delayed nor failed.
    const auto [method, path] = action.prepare(context);
    Fault fault = fails ? Fault::errorKey(500, "internal_error") : Fault{};
    // 200 ms on success and failure alike keeps the request running while the card or the sheet
    // goes.
    fault.delay = std::chrono::milliseconds(200);
    backend().setFault(method, path, fault);
    // The record before the request; only a success applies the action's change on top of it.
    PageStorageData expected = *record.read();
    if (!fails)
        action.lands(context, expected);
    // The serial is compared, not the message, because a toast may repeat an earlier text.
    const int toasts = ToastService::instance()->serial();

    BottomSheetFlags sheet;
    QSignalSpy closes(&sheet, &BottomSheetFlags::closeRequested);
    QCoro::Task<void> running = action.run(context, &sheet);
    // Fails early if the request had already ended, since the test would then prove nothing.
    ASSERT_TRUE(sheet.isBusy());
    if (cardDeleted)
        delete card;
    else
        sheet.setClosed(true);
    runTask(std::move(running));

    // Exactly one request: the departure neither cancelled it nor sent it twice.
    EXPECT_EQ(countOf(method, path), 1);
    EXPECT_FALSE(sheet.isBusy());
    // -1 says no row of the sheet is left marked as busy.
    EXPECT_EQ(sheet.busyIndex(), -1);
    ASSERT_TRUE(record.read());
    // A success lands the action's change; a failure leaves the record as it was.
    EXPECT_EQ(*record.read(), expected);
    // With the card gone the sheet is still open, so it reacts as the action's flags say; with the
    // sheet closed nothing reacts, and the live card shows the record.
    switch (meanwhile) {
    case Meanwhile::cardDeleted:
        EXPECT_EQ(closes.count(), action.successClosesTheSheet ? 1 : 0);
        EXPECT_EQ(ToastService::instance()->serial(), toasts);
        break;
    case Meanwhile::cardDeletedAndItFails:
        EXPECT_EQ(closes.count(), action.failureClosesTheSheet ? 1 : 0);
        EXPECT_EQ(ToastService::instance()->serial() != toasts, action.failureShowsAToast);
        if (action.failureShowsAToast) {
            EXPECT_EQ(ToastService::instance()->message(), QStringLiteral("Une erreur est survenue"));
        }
        break;
    case Meanwhile::sheetClosed:
    case Meanwhile::sheetClosedAndItFails:
        EXPECT_EQ(closes.count(), 0);
        EXPECT_EQ(ToastService::instance()->serial(), toasts);
        EXPECT_EQ(card->record(), expected);
        // The cast yields null for states that are not text sheets, so only those are checked.
        if (const auto *text = qobject_cast<const TextSheetState *>(context.state.get())) {
            EXPECT_FALSE(text->serverError());
        }
        // In the two sheet-closed cases the card is still alive and is freed here.
        delete card;
        break;
    }
}

// Seven actions times four cases give 28 tests, each named by action then case.
INSTANTIATE_TEST_SUITE_P(QuestionCardState, CardSheetActionsTest,
                         testing::Combine(testing::ValuesIn(sheetActions),
                                          testing::Values(Meanwhile::cardDeleted, Meanwhile::cardDeletedAndItFails,
                                                          Meanwhile::sheetClosed, Meanwhile::sheetClosedAndItFails)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + nameOf(std::get<1>(info.param));
                         });

// --- The card's record in its route's page storage --------------------------------------

class CardRecordTest : public QuestionToolsTest
{
protected:
    // Every card made here shares the fixture's route and host, so a card made again finds the
    // record an earlier card left.
    std::unique_ptr<QuestionCardState> makeCard(const QuestionModel &question)
    {
        auto card = std::make_unique<QuestionCardState>();
        card->setQuestion(question);
        card->setTools(locator().get<QuestionExpansionTileController>()->tools());
        card->setPageStorage(&route);
        card->setHost(&host);
        card->start();
        return card;
    }

    PageStorage route;
    RecordingCardHost host;
};

TEST_F(CardRecordTest, ACardMadeAgainOnTheRouteComesBackAsItWasLeftAndAsksNothingAgain)
{
    const QuestionModel question = picturedQuestion(1012);
    {
        auto card = makeCard(question);
        // A pictured question starts its image-name request as soon as the card starts.
        EXPECT_TRUE(card->isLoadingImages());
        ASSERT_TRUE(testsupport::waitFor([&] { return card->areQuestionImagesAlreadyLoaded(); }));
        card->setExpanded(true);
        card->longPress();
        card->setImageStripOffset(40);
        // Only moves made after stripRestored are stored, so the 250 sticks.
        const auto notes = sheetOf<NotesSheetState>(card.get());
        notes->stripRestored();
        notes->stripScrolled(250);
        BottomSheetFlags editor;
        // The note is stored trimmed, as the later read of "À revoir" shows.
        runTask(sheetOf<NoteEditorSheetState>(card.get(), &editor)->writeNote(QStringLiteral("  À revoir ")));
    }
    // The card and its sheets are gone here; the name request was made once.
    EXPECT_EQ(countOf("GET", "/questions/1012/imagesnames"), 1);

    const auto again = makeCard(question);
    EXPECT_TRUE(again->expanded());
    EXPECT_TRUE(again->showAnswers());
    EXPECT_EQ(again->imageStripOffset(), 40);
    EXPECT_EQ(again->photoStripOffset(), 250) << "a list's card made again keeps the photo strip's place";
    EXPECT_EQ(again->note(), QStringLiteral("À revoir"));
    EXPECT_TRUE(again->hasNote());
    EXPECT_TRUE(again->areQuestionImagesAlreadyLoaded());
    EXPECT_FALSE(again->isLoadingImages());
    // Lets any request the new card may have queued run before it is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(countOf("GET", "/questions/1012/imagesnames"), 1) << "the names are asked once a route";

    // Another route starts afresh.
    PageStorage otherRoute;
    // No tools set: this card only reads its record, which is empty on the new route.
    QuestionCardState fresh;
    fresh.setQuestion(question);
    fresh.setPageStorage(&otherRoute);
    fresh.start();
    EXPECT_FALSE(fresh.expanded());
    EXPECT_FALSE(fresh.hasNote());
}

TEST_F(CardRecordTest, NamesAskedByACardThatWentLandForTheNextAndAFailureLeavesThePlaceholder)
{
    const QuestionModel question = picturedQuestion(1012);
    Fault slow;
    // The delay keeps the name request running after its card is gone.
    slow.delay = std::chrono::milliseconds(300);
    backend().setFault("GET", "/questions/1012/imagesnames", slow);
    // Destroyed at once, while its names are still on their way.
    makeCard(question).reset();  // scrolled away while its names were asked
    const auto again = makeCard(question);
    EXPECT_TRUE(again->isLoadingImages());
    ASSERT_TRUE(testsupport::waitFor([&] { return again->areQuestionImagesAlreadyLoaded(); }));
    // The second card picked up the first card's answer instead of asking again.
    EXPECT_EQ(countOf("GET", "/questions/1012/imagesnames"), 1);

    // Names that cannot be had: the toast, and the placeholder stays.
    PageStorage otherRoute;
    backend().setFault("GET", "/questions/1012/imagesnames", Fault::errorKey(500, "internal_error"));
    const int toasts = ToastService::instance()->serial();
    QuestionCardState failing;
    failing.setQuestion(question);
    failing.setTools(locator().get<QuestionExpansionTileController>()->tools());
    failing.setPageStorage(&otherRoute);
    failing.start();
    ASSERT_TRUE(testsupport::waitFor([&] { return ToastService::instance()->serial() != toasts; }));
    EXPECT_EQ(ToastService::instance()->message(), QuestionCardState::imagesLoadFailed);
    // After a failure the card stays in its loading state, which is the placeholder.
    EXPECT_TRUE(failing.isLoadingImages());
    EXPECT_FALSE(failing.areQuestionImagesAlreadyLoaded());
}

TEST_F(CardRecordTest, TheHostHearsOfEveryStoredChangeAndDecidesWhetherTheRowLeaves)
{
    const auto card = makeCard(questionOf("ChoixMultiple"));
    BottomSheetFlags hide;
    // Two toggles on the same card hide the question, then show it again.
    runTask(sheetOf<HideShowSheetState>(card.get(), &hide)->hideOrShow());
    BottomSheetFlags show;
    runTask(sheetOf<HideShowSheetState>(card.get(), &show)->hideOrShow());
    BottomSheetFlags editor;
    const auto answers = sheetOf<CustomAnswersSheetState>(card.get(), &editor);
    answers->toggleLetter("A");
    runTask(answers->save());
    // Closing the lists sheet is what tells the host of list changes.
    sheetOf<FavoriteListsSheetState>(card.get())->sheetClosed();
    // One report per stored change, in the order the changes were made, each carrying the id 1012.
    EXPECT_EQ(host.heard, (QStringList{"hidden 1012", "shown 1012", "answersEdited 1012 A", "listsChanged 1012"}));

    // The note's text deleted with no photo left: the host drops the row, the notes sheet closes.
    host.heard.clear();
    // Makes the host drop the row when a note is removed, which is what closes the notes sheet.
    host.dropsNotes = true;
    BottomSheetFlags note;
    runTask(sheetOf<NoteEditorSheetState>(card.get(), &note)->writeNote(QStringLiteral("Revoir")));
    BottomSheetFlags confirmation;
    BottomSheetFlags notesSheet;
    QSignalSpy notesClosed(&notesSheet, &BottomSheetFlags::closeRequested);
    // The notes sheet removes the note, using the confirmation flags passed in.
    runTask(sheetOf<NotesSheetState>(card.get(), &notesSheet)->removeNote(&confirmation));
    EXPECT_EQ(host.heard, QStringList{"noteRemoved 1012"});
    EXPECT_EQ(notesClosed.count(), 1);
}

TEST_F(CardRecordTest, TheNotesSheetNeverShowsThePhotosOfAnotherQuestionOrOfAUserWhoLeft)
{
    QuestionTools *tools = locator().get<QuestionExpansionTileController>()->tools();
    // Loads question 1001's single photo into the shared tools, so they hold another question's
    // ids.
    const qint64 photo = questiontools::addPhoto(backend(), demo(), 1001, questiontools::samplePhoto(30, 20, 1));
    runTask(tools->getAttachments(1001));
    ASSERT_EQ(tools->attachmentIds(), QList<qint64>{photo});

    // The notes of another question: the ids are gone as the sheet's state is made, before
    // the sheet shows.
    const auto card = makeCard(questionOf("ChoixMultiple"));
    // Making the notes state for question 1012 empties the ids and addresses left by 1001.
    const auto notes = sheetOf<NotesSheetState>(card.get());
    EXPECT_TRUE(tools->attachmentIds().isEmpty());
    EXPECT_TRUE(tools->previewAddresses().isEmpty());

    // The sign-out wipe forgets them too.
    runTask(tools->getAttachments(1001));
    ASSERT_EQ(tools->attachmentCount(), 1);
    // Logging out goes through the same wipe and empties the tools' attachments.
    runTask(locator().get<UnauthorizedUserService>()->logOutUser());
    EXPECT_EQ(tools->attachmentCount(), 0);
}

// --- Opening a sheet by its name ----------------------------------------------------------

// Every CardSheet value opens its own file with `card` set; a value that names no sheet (an int
// from QML) opens none and says so loudly.
TEST_F(CardRecordTest, EachSheetOpensItsOwnFileAndAnUnknownValueOpensNone)
{
    const auto card = makeCard(questionOf("ChoixMultiple"));
    NavigationService *navigation = locator().get<NavigationService>();
    QSignalSpy opened(navigation, &NavigationService::overlayOpened);
    const std::pair<CardSheet, QString> sheets[] = {
        {CardSheet::HideShow, u"HideShowSheet.qml"_s},
        {CardSheet::Report, u"ReportSheet.qml"_s},
        {CardSheet::CustomAnswers, u"CustomAnswerEditorSheet.qml"_s},
        {CardSheet::Notes, u"NotesSheet.qml"_s},
        {CardSheet::NoteEditor, u"NoteEditorSheet.qml"_s},
        {CardSheet::DeleteNote, u"DeleteNoteSheet.qml"_s},
        {CardSheet::FavoriteLists, u"FavoriteListsSheet.qml"_s},
        {CardSheet::NewList, u"NewListSheet.qml"_s},
    };
    const QMetaEnum values = QMetaEnum::fromType<CardSheet>();
    // Counting the enum's keys makes any new CardSheet value fail here until the table lists it.
    ASSERT_EQ(values.keyCount(), int(std::size(sheets))) << "a sheet of CardSheet is missing here";
    for (const auto &[sheet, file] : sheets) {
        // Extra properties travel with the card into the overlay, and the returned id is the
        // overlay's.
        const int id = card->openSheet(sheet, {{u"fromModify"_s, true}});
        ASSERT_EQ(opened.count(), 1) << file.toStdString();
        // The signal carries the overlay's id, its file's URL and its property map, in that order;
        // takeFirst empties the spy for the next sheet.
        const QList<QVariant> overlay = opened.takeFirst();
        EXPECT_EQ(overlay.at(0).toInt(), id);
        EXPECT_EQ(overlay.at(1).toUrl().fileName(), file);
        const QVariantMap properties = overlay.at(2).toMap();
        EXPECT_EQ(properties.value(u"card"_s).value<QuestionCardState *>(), card.get());
        EXPECT_TRUE(properties.value(u"fromModify"_s).toBool());
        navigation->closeOverlay(id);
    }

    // Static because the handler must be a captureless lambda, passed as a plain function pointer,
    // so it can only reach static storage.
    static QStringList criticals;
    criticals.clear();
    // The handler is swapped in only around the bad call, so other messages go through the usual
    // handler.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtCriticalMsg)
                criticals.append(text);
        });
    // keyCount plus 3 lies past every declared value.
    const int none = card->openSheet(static_cast<CardSheet>(values.keyCount() + 3));
    qInstallMessageHandler(previous);
    // 0 stands for "no overlay", and nothing is opened.
    EXPECT_EQ(none, 0);
    EXPECT_EQ(opened.count(), 0);
    ASSERT_EQ(criticals.size(), 1);
    EXPECT_TRUE(criticals.first().contains(u"no card sheet"_s)) << criticals.first().toStdString();
}

// --- The card's menu ----------------------------------------------------------------------

// An entry as the menu shows it: its name, text and icon.
using ShownEntry = std::tuple<QString, QString, QString>;

struct MenuCase
{
    const char *name;
    // The host's entries (none: the card has no host; an empty list: the host offers none).
    std::optional<std::optional<QList<CardMenuAction>>> host;
    bool hidden;
    QList<ShownEntry> shown;
};

// The hide and show entries share one name and differ only in text and icon.
const ShownEntry editEntry{"editAnswers", "Modifier réponses", "edit"};
const ShownEntry hideEntry{"hideQuestion", "Cacher la question", "visibility_off"};
const ShownEntry showEntry{"hideQuestion", "Rendre visible", "visibility"};

const MenuCase menuCases[] = {
    {"NoHostVisibleQuestion", std::nullopt, false, {editEntry, hideEntry}},
    {"NoHostHiddenQuestion", std::nullopt, true, {editEntry, showEntry}},
    {"ListHostVisibleQuestion", std::optional<QList<CardMenuAction>>(), false, {editEntry, hideEntry}},
    {"ListHostHiddenQuestion", std::optional<QList<CardMenuAction>>(), true, {editEntry, showEntry}},
    {"HostWithTheHideEntryOnly", QList<CardMenuAction>{CardMenuAction::HideQuestion}, true, {showEntry}},
    {"HostWithoutMenu", QList<CardMenuAction>{}, false, {}},
};

class CardMenuTest : public CardRecordTest, public testing::WithParamInterface<MenuCase>
{};

// Reads each row by role name, so the check does not depend on the role numbers; a role that is
// missing gives -1.
QList<ShownEntry> shownEntries(const ListModelBase *model)
{
    const QHash<int, QByteArray> roles = model->roleNames();
    const auto role = [&](const QByteArray &name) { return roles.key(name, -1); };
    QList<ShownEntry> shown;
    for (int row = 0; row < model->count(); ++row) {
        const QModelIndex index = model->index(row);
        shown.append({model->data(index, role("name")).toString(), model->data(index, role("label")).toString(),
                      model->data(index, role("iconName")).toString()});
    }
    return shown;
}

TEST_P(CardMenuTest, ShowsTheHostsEntriesWithTheirIconsAndFollowsTheHiddenFlagInPlace)
{
    const MenuCase &c = GetParam();
    auto card = std::make_unique<QuestionCardState>();
    card->setQuestion(questionOf("ChoixMultiple"));
    card->setPageStorage(&route);
    if (c.host) {
        host.menu = *c.host;
        card->setHost(&host);
    }
    card->start();
    // The flag is set through the record, not through a sheet, so no request is made.
    card->changeRecord([&](PageStorageData &record) { record.isHidden = c.hidden; });
    EXPECT_EQ(shownEntries(card->menuEntriesModel()), c.shown);

    // Shown again (or hidden): the hide entry changes in place, the menu keeps its rows.
    QSignalSpy resets(card->menuEntriesModel(), &QAbstractItemModel::modelReset);
    QSignalSpy rowChanges(card->menuEntriesModel(), &QAbstractItemModel::dataChanged);
    card->changeRecord([&](PageStorageData &record) { record.isHidden = !c.hidden; });
    QList<ShownEntry> flipped = c.shown;
    // Swaps hide for show, or show for hide, and leaves the other rows alone.
    for (ShownEntry &entry : flipped) {
        if (entry == hideEntry || entry == showEntry)
            entry = c.hidden ? hideEntry : showEntry;
    }
    EXPECT_EQ(shownEntries(card->menuEntriesModel()), flipped);
    EXPECT_EQ(resets.count(), 0);
    // Changing the flag updates one row in place: one dataChanged when a hide or show entry is
    // listed, none for an empty menu, and never a reset.
    EXPECT_EQ(rowChanges.count(), flipped.contains(hideEntry) || flipped.contains(showEntry) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(QuestionCardState, CardMenuTest, testing::ValuesIn(menuCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CardRecordTest, AChosenMenuEntryOpensItsSheetUnlessTheHostTakesIt)
{
    const auto card = makeCard(questionOf("ChoixMultiple"));
    NavigationService *navigation = locator().get<NavigationService>();
    QSignalSpy opened(navigation, &NavigationService::overlayOpened);
    const std::pair<CardMenuAction, QString> sheets[] = {
        {CardMenuAction::EditAnswers, u"CustomAnswerEditorSheet.qml"_s},
        {CardMenuAction::HideQuestion, u"HideShowSheet.qml"_s},
    };
    // Fails when CardMenuAction gains an entry that the table does not map to a sheet.
    ASSERT_EQ(QMetaEnum::fromType<CardMenuAction>().keyCount(), int(std::size(sheets)))
        << "an entry of CardMenuAction is missing here";
    for (const auto &[action, file] : sheets) {
        card->chooseMenuEntry(action);
        ASSERT_EQ(opened.count(), 1) << file.toStdString();
        const QList<QVariant> overlay = opened.takeFirst();
        EXPECT_EQ(overlay.at(1).toUrl().fileName(), file);
        EXPECT_EQ(overlay.at(2).toMap().value(u"card"_s).value<QuestionCardState *>(), card.get());
        navigation->closeOverlay(overlay.at(0).toInt());
    }

    // When the host takes the entries it hears the choice as the action's int value, and no sheet
    // opens.
    host.takesMenuEntries = true;
    host.heard.clear();
    card->chooseMenuEntry(CardMenuAction::HideQuestion);
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(host.heard, QStringList{u"menuEntryChosen %1"_s.arg(int(CardMenuAction::HideQuestion))});
}

// --- The photo strip of the notes sheet --------------------------------------------------

struct StripCase
{
    const char *name;
    // Stored in the record before the sheet opens.
    qreal left;      // where the strip was left at the last opening
    // Negative when the photos are narrower than the strip, so it cannot scroll.
    qreal stripEnd;  // how far the strip can scroll now
    // Where stripRestoreOffset must put the strip.
    qreal restored;
};

// Back where it was left; at the end when photos were deleted meanwhile; at the start of a
// strip that cannot scroll.
const StripCase stripCases[] = {
    {"WhereItWasLeft", 120, 300, 120},
    {"AtTheEndWhenPhotosWereDeleted", 250, 90, 90},
    {"AtTheStartOfAStripThatCannotScroll", 250, -40, 0},
    {"NeverScrolled", 0, 300, 0},
};

class NotesStripTest : public CardRecordTest, public testing::WithParamInterface<StripCase>
{};

TEST_P(NotesStripTest, TheStripOpensWhereTheRecordSaysOnceThePhotosAreIn)
{
    const StripCase &c = GetParam();
    const auto card = makeCard(questionOf("ChoixMultiple"));
    // Stands for the place a user left at an earlier opening.
    card->changeRecord([&c](PageStorageData &record) { record.photoStripOffset = c.left; });
    BottomSheetFlags sheet;
    const auto notes = sheetOf<NotesSheetState>(card.get(), &sheet);
    QSignalSpy restore(notes.get(), &NotesSheetState::restoreStrip);
    // Until it stands where the record says, the strip's moves are not its user's.
    notes->stripScrolled(5);
    EXPECT_EQ(card->record().photoStripOffset, c.left);

    runTask(notes->loadNotes());
    // Restoring waits until the photos are loaded, and it happens once.
    ASSERT_TRUE(testsupport::waitFor([&] { return restore.count() == 1; }));
    // The stored place, bounded by the strip's end and by zero. For example, left 250 with end 90
    // gives 90, and with end -40 gives 0.
    EXPECT_EQ(notes->stripRestoreOffset(c.stripEnd), c.restored);
    notes->stripRestored();
    // Even when the strip was put elsewhere, the record keeps where it was left.
    EXPECT_EQ(card->record().photoStripOffset, c.left) << "the place it was left is kept until the user scrolls";
    notes->stripScrolled(c.restored + 10);
    // From here on every move is the user's and is stored as it comes.
    EXPECT_EQ(card->record().photoStripOffset, c.restored + 10);

    // A later load (a pull to refresh) leaves the strip where the user has it.
    runTask(notes->loadNotes());
    // Lets any queued signal arrive, so a second restore would be counted.
    testsupport::drainEvents();
    EXPECT_EQ(restore.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(NotesSheetState, NotesStripTest, testing::ValuesIn(stripCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CardRecordTest, AStripWhosePhotosCouldNotBeLoadedStaysWhereItIs)
{
    const auto card = makeCard(questionOf("ChoixMultiple"));
    card->changeRecord([](PageStorageData &record) { record.photoStripOffset = 120; });
    // Fails only the attachment load, so the card itself starts normally.
    backend().setFault("GET", "/notes/1012/attachments", Fault::errorKey(500, "internal_error"));
    BottomSheetFlags sheet;
    const auto notes = sheetOf<NotesSheetState>(card.get(), &sheet);
    QSignalSpy restore(notes.get(), &NotesSheetState::restoreStrip);
    runTask(notes->loadNotes());
    ASSERT_TRUE(sheet.loadError());
    testsupport::drainEvents();
    // With no photos loaded there is nothing to put back, so no restore is asked for.
    EXPECT_EQ(restore.count(), 0);

    // Loaded again: now it goes back.
    backend().clearFaults();
    runTask(notes->loadNotes());
    EXPECT_FALSE(sheet.loadError());
    EXPECT_TRUE(testsupport::waitFor([&] { return restore.count() == 1; }));
}

}  // namespace
