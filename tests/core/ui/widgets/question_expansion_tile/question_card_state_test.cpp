#include "question_tools_fixture.h"

#include "backend/state/question_tools_state.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/page_storage.h"
#include "core/service_locator/locator.h"
#include "core/services/unauthorized_user_service.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_expansion_tile_controller.h"
#include "core/ui/widgets/toast_service.h"
#include "recording_card_host.h"
#include "support/test_support.h"

#include <QCoreApplication>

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

QuestionModel questionOf(const QString &type, const QString &custom = {}, bool hasPictures = false, qint64 id = 1012)
{
    QJsonObject o{{"id", id}, {"module", "M"}, {"hasPictures", hasPictures}, {"year", 0}, {"catchingUp", false},
                  {"course", "C"}, {"text", "T"}, {"propositionA", "a"}, {"propositionB", "b"},
                  {"propositionC", "c"}, {"correctAnswers", "C"}, {"customAnswers", custom}, {"hasNote", false},
                  {"isReported", false}, {"note", ""}, {"hasAttachments", false}, {"isHidden", false},
                  {"attachmentsTotal", 0}, {"isCasClinique", false}, {"casCliniqueId", 0}, {"orderCasClinique", 0},
                  {"casCliniqueTotalQuestion", 0}, {"type", type}, {"customType", type},
                  {"listesFavoris", QJsonArray()}};
    return QuestionModel::fromJson(o);
}

QuestionModel picturedQuestion(qint64 id)
{
    return questionOf("ChoixMultiple", {}, true, id);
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

TEST_F(CardSheetsTest, ASavedAnswerSetsTheCardsCopiesAlsoWhenItsSheetClosedMeanwhile)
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

    // Closed before the answer: the back-end stored it, so the card shows it ("modifier" starts
    // from it); only the sheet's own reactions are skipped.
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
    EXPECT_EQ(questiontools::customAnswer(backend(), demo(), 1012), QStringLiteral("B"));
    EXPECT_EQ(card.customAnswers(), "B");
    EXPECT_EQ(card.customQuestionType(), "ChoixSimple");
    card.openAnswerEditor();
    EXPECT_EQ(card.selectedLetters(), QStringList{"B"});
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

// --- A sheet's request while its card or the sheet goes away ----------------------------

// What happens while a sheet's request runs.
enum class Meanwhile { cardDeleted, cardDeletedAndItFails, sheetClosed, sheetClosedAndItFails };

struct SheetActionContext
{
    LocalBackend &backend;
    QString demo;
    QuestionCardState &card;
    int row = -1;  // the lists sheet's row
    qint64 listId = 0;
};

struct SheetAction
{
    const char *name;
    // Readies the card and the back-end; the method and path of the request.
    std::function<std::pair<std::string, std::string>(SheetActionContext &)> prepare;
    std::function<QCoro::Task<void>(SheetActionContext &, BottomSheetFlags *)> run;
    // What a success files in the card's record.
    std::function<void(const SheetActionContext &, PageStorageData &)> lands;
    bool successClosesTheSheet;
    // How a failure ends the request while the sheet is open.
    bool failureClosesTheSheet;
    bool failureShowsAToast;
};

const SheetAction sheetActions[] = {
    {"Hide", [](SheetActionContext &) { return std::pair{"POST", "/questions/1012/hidequestion"}; },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.hideOrShow(sheet); },
     [](const SheetActionContext &, PageStorageData &r) { r.isHidden = true; }, true, true, true},
    {"Report", [](SheetActionContext &) { return std::pair{"POST", "/questions/1012/reportquestion"}; },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.report(sheet, QStringLiteral("Faute")); },
     [](const SheetActionContext &, PageStorageData &r) { r.isReported = true; }, true, false, false},
    {"SaveAnswers",
     [](SheetActionContext &c) {
         c.card.openAnswerEditor();
         c.card.toggleLetter(QStringLiteral("A"));
         return std::pair{"PUT", "/questions/1012/customanswer"};
     },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.save(sheet); },
     [](const SheetActionContext &, PageStorageData &r) {
         r.customAnswers = QStringLiteral("A");
         r.customQuestionType = QStringLiteral("ChoixSimple");
     },
     true, false, true},
    {"WriteNote", [](SheetActionContext &) { return std::pair{"PUT", "/notes"}; },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.writeNote(sheet, QStringLiteral("Revoir")); },
     [](const SheetActionContext &, PageStorageData &r) {
         r.note = QStringLiteral("Revoir");
         r.hasNote = true;
     },
     true, false, false},
    {"DeleteNote",
     [](SheetActionContext &c) {
         BottomSheetFlags editor;
         runTask(c.card.writeNote(&editor, QStringLiteral("Revoir")));
         return std::pair{"DELETE", "/notes/1012"};
     },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.removeNote(sheet, nullptr); },
     [](const SheetActionContext &, PageStorageData &r) {
         r.note.clear();
         r.hasNote = false;
     },
     true, false, true},
    {"AddToList",
     [](SheetActionContext &c) {
         c.listId = questiontools::addList(c.backend, c.demo, QStringLiteral("Révisions"));
         BottomSheetFlags lists;
         runTask(c.card.reloadLists(&lists));
         const QList<ListModel> &loaded = c.card.tools()->lists();
         for (int row = 0; row < loaded.size(); ++row) {
             if (loaded.at(row).id() == c.listId)
                 c.row = row;
         }
         return std::pair{std::string("POST"), "/lists/" + std::to_string(c.listId) + "/addquestion/1012"};
     },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.changeList(sheet, c.row); },
     [](const SheetActionContext &c, PageStorageData &r) {
         r.listesFavoris.append(ListesFavoris(c.listId, QStringLiteral("Révisions")));
     },
     false, false, true},
    {"NewList", [](SheetActionContext &) { return std::pair{"POST", "/lists"}; },
     [](SheetActionContext &c, BottomSheetFlags *sheet) { return c.card.newList(sheet, QStringLiteral("Cardio")); },
     [](const SheetActionContext &, PageStorageData &) {}, true, false, false},
};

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

// The request is the sheet's: its busy flag drops whatever went meanwhile. What the back-end
// stored lands in the card's record (the card made again on the route shows it), whether the
// sheet closed or the card went; only an open sheet reacts (closes, shows a failure).
TEST_P(CardSheetActionsTest, TheSheetEndsItsRequestAndAStoredChangeAlwaysLandsInTheCardsRecord)
{
    const auto &[action, meanwhile] = GetParam();
    const bool fails = meanwhile == Meanwhile::cardDeletedAndItFails || meanwhile == Meanwhile::sheetClosedAndItFails;
    const bool cardDeleted = meanwhile == Meanwhile::cardDeleted || meanwhile == Meanwhile::cardDeletedAndItFails;
    PageStorage route;
    const CardRecord record(&route, CardRecord::keyOf(1012));
    auto *card = new QuestionCardState;
    card->setQuestion(questionOf("ChoixMultiple"));
    card->setTools(locator().get<QuestionExpansionTileController>()->tools());
    card->setPageStorage(&route);
    card->start();
    SheetActionContext context{backend(), demo(), *card};
    const auto [method, path] = action.prepare(context);
    Fault fault = fails ? Fault::errorKey(500, "internal_error") : Fault{};
    fault.delay = std::chrono::milliseconds(200);
    backend().setFault(method, path, fault);
    PageStorageData expected = *record.read();
    if (!fails)
        action.lands(context, expected);
    const int toasts = ToastService::instance()->serial();

    BottomSheetFlags sheet;
    QSignalSpy closes(&sheet, &BottomSheetFlags::closeRequested);
    QCoro::Task<void> running = action.run(context, &sheet);
    ASSERT_TRUE(sheet.isBusy());
    if (cardDeleted)
        delete card;
    else
        sheet.setClosed(true);
    runTask(std::move(running));

    EXPECT_EQ(countOf(method, path), 1);
    EXPECT_FALSE(sheet.isBusy());
    EXPECT_EQ(sheet.busyIndex(), -1);
    ASSERT_TRUE(record.read());
    EXPECT_EQ(*record.read(), expected);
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
        EXPECT_FALSE(card->serverError());
        delete card;
        break;
    }
}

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
        EXPECT_TRUE(card->isLoadingImages());
        ASSERT_TRUE(testsupport::waitFor([&] { return card->areQuestionImagesAlreadyLoaded(); }));
        card->setExpanded(true);
        card->longPress();
        card->setImageStripOffset(40);
        card->setPhotoStripOffset(250);
        BottomSheetFlags editor;
        runTask(card->writeNote(&editor, QStringLiteral("  À revoir ")));
    }
    EXPECT_EQ(countOf("GET", "/questions/1012/imagesnames"), 1);

    const auto again = makeCard(question);
    EXPECT_TRUE(again->expanded());
    EXPECT_TRUE(again->showAnswers());
    EXPECT_EQ(again->imageStripOffset(), 40);
    EXPECT_EQ(again->photoStripOffset(), 250);
    EXPECT_EQ(again->note(), QStringLiteral("À revoir"));
    EXPECT_TRUE(again->hasNote());
    EXPECT_TRUE(again->areQuestionImagesAlreadyLoaded());
    EXPECT_FALSE(again->isLoadingImages());
    QCoreApplication::processEvents();
    EXPECT_EQ(countOf("GET", "/questions/1012/imagesnames"), 1) << "the names are asked once a route";

    // Another route starts afresh.
    PageStorage otherRoute;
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
    slow.delay = std::chrono::milliseconds(300);
    backend().setFault("GET", "/questions/1012/imagesnames", slow);
    makeCard(question).reset();  // scrolled away while its names were asked
    const auto again = makeCard(question);
    EXPECT_TRUE(again->isLoadingImages());
    ASSERT_TRUE(testsupport::waitFor([&] { return again->areQuestionImagesAlreadyLoaded(); }));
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
    EXPECT_TRUE(failing.isLoadingImages());
    EXPECT_FALSE(failing.areQuestionImagesAlreadyLoaded());
}

TEST_F(CardRecordTest, TheHostHearsOfEveryStoredChangeAndDecidesWhetherTheRowLeaves)
{
    const auto card = makeCard(questionOf("ChoixMultiple"));
    BottomSheetFlags hide;
    runTask(card->hideOrShow(&hide));
    BottomSheetFlags show;
    runTask(card->hideOrShow(&show));
    card->openAnswerEditor();
    card->toggleLetter("A");
    BottomSheetFlags editor;
    runTask(card->save(&editor));
    card->listsSheetClosed();
    EXPECT_EQ(host.heard, (QStringList{"hidden 1012", "shown 1012", "answersEdited 1012 A", "listsChanged 1012"}));

    // The note's text deleted with no photo left: the host drops the row, the notes sheet closes.
    host.heard.clear();
    host.dropsNotes = true;
    BottomSheetFlags note;
    runTask(card->writeNote(&note, QStringLiteral("Revoir")));
    BottomSheetFlags confirmation;
    BottomSheetFlags notesSheet;
    QSignalSpy notesClosed(&notesSheet, &BottomSheetFlags::closeRequested);
    runTask(card->removeNote(&confirmation, &notesSheet));
    EXPECT_EQ(host.heard, QStringList{"noteRemoved 1012"});
    EXPECT_EQ(notesClosed.count(), 1);
}

TEST_F(CardRecordTest, TheNotesSheetNeverShowsThePhotosOfAnotherQuestionOrOfAUserWhoLeft)
{
    QuestionTools *tools = locator().get<QuestionExpansionTileController>()->tools();
    const qint64 photo = questiontools::addPhoto(backend(), demo(), 1001, questiontools::samplePhoto(30, 20, 1));
    runTask(tools->getAttachments(1001));
    ASSERT_EQ(tools->attachmentIds(), QList<qint64>{photo});

    // The notes of another question: the ids are gone before the sheet shows.
    const auto card = makeCard(questionOf("ChoixMultiple"));
    QSignalSpy opened(locator().get<NavigationService>(), &NavigationService::overlayOpened);
    card->openSheet(QStringLiteral("NotesSheet.qml"));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_TRUE(tools->attachmentIds().isEmpty());
    EXPECT_TRUE(tools->previewAddresses().isEmpty());

    // The sign-out wipe forgets them too.
    runTask(tools->getAttachments(1001));
    ASSERT_EQ(tools->attachmentCount(), 1);
    runTask(locator().get<UnauthorizedUserService>()->logOutUser());
    EXPECT_EQ(tools->attachmentCount(), 0);
}

}  // namespace
