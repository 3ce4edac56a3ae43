// The favourite lists against the local back-end: the lists controller (its notifications, the
// name a renaming stores, the one store it shares with the question cards) and the list
// questions' paging and removals.
#include "features/my_lists/my_lists_feature.h"
#include "backend/routes/session_routes.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "core/models/failure.h"
#include "core/service_locator/locator.h"
#include "core/services/favourite_lists_store.h"
#include "core/services/unauthorized_user_service.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_expansion_tile_controller.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"
#include "features/my_lists/controllers/list_questions_controller.h"
#include "features/my_lists/controllers/my_lists_controller.h"
#include "features/my_lists/services/my_lists_service.h"
#include "support/backend_fixture.h"
#include "support/bank_questions.h"
#include "support/manual_clock.h"
#include "support/signed_in_services.h"
#include "support/test_support.h"

#include <QSignalSpy>

#include <functional>
#include <optional>

using testsupport::runTask;

namespace {

const QString demoEmail = QString::fromLatin1(sample::demoEmail);

class MyListsTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        services.emplace();
        myListsFeature.registerServices();
        services->signIn(backend(), demoEmail);
        controller = std::make_unique<MyListsController>();
    }

    void TearDown() override
    {
        controller.reset();
        services.reset();
        BackendTest::TearDown();
    }

    // The names the controller holds, in order.
    QStringList heldNames() const
    {
        QStringList names;
        for (const ListModel &list : controller->lists()->lists())
            names.append(list.name());
        return names;
    }

    std::optional<testsupport::SignedInServices> services;
    std::unique_ptr<MyListsController> controller;
};

TEST_F(MyListsTest, GetListsNotifiesBusyThenTheListsAndIdleAndAFailureKeepsTheListsHeld)
{
    questiontools::addList(backend(), demoEmail, QStringLiteral("Cardio"), testsupport::cardQuestionIds(1));
    questiontools::addList(backend(), demoEmail, QStringLiteral("Pneumo"));
    runTask(controller->getLists());
    const QStringList before = heldNames();
    ASSERT_GE(before.size(), 2);

    struct Seen
    {
        int count;
        bool busy;
    };
    QList<Seen> seen;
    QObject::connect(controller.get(), &BaseController::changed, [&] {
        seen.append({controller->lists()->count(), controller->isBusy()});
    });
    runTask(controller->getLists());
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].count, before.size()) << "the lists held stay until the new ones come";
    EXPECT_TRUE(seen[0].busy);
    EXPECT_EQ(seen[1].count, before.size());
    EXPECT_FALSE(seen[1].busy);
    EXPECT_EQ(heldNames(), before);

    backend().setFault("GET", "/lists", Fault::errorKey(500, "internal_error"));
    EXPECT_THROW(runTask(controller->getLists()), Failure);
    EXPECT_EQ(heldNames(), before);
    EXPECT_FALSE(controller->isBusy());
}

TEST_F(MyListsTest, ARenamingStoresTheNameAsTypedAndALostListTakesNothing)
{
    const qint64 id = questiontools::addList(backend(), demoEmail, QStringLiteral("Cardio"));
    runTask(controller->getLists());

    // The back-end keeps the name trimmed; the row shows the name as passed.
    const std::optional<ListModel> answer = runTask(controller->renameList(id, QStringLiteral("  neuro ")));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->name(), QStringLiteral("neuro"));
    EXPECT_EQ(controller->lists()->find(id)->name(), QStringLiteral("  neuro "));
    EXPECT_FALSE(controller->isBusy());

    // Renamed while the lists were wiped (a sign-out): nothing changes, nothing raised.
    locator().get<FavouriteListsStore>()->clear();
    QSignalSpy notified(controller.get(), &BaseController::changed);
    EXPECT_NO_THROW(runTask(controller->renameList(id, QStringLiteral("Neuro 2"))));
    EXPECT_EQ(controller->lists()->count(), 0);

    // A name the user already has.
    const qint64 other = questiontools::addList(backend(), demoEmail, QStringLiteral("Pneumo"));
    runTask(controller->getLists());
    const QStringList before = heldNames();
    try {
        runTask(controller->renameList(other, QStringLiteral("neuro 2")));
        FAIL() << "a taken name was accepted";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message, QStringLiteral("Ce nom existe déjà"));
    }
    EXPECT_EQ(heldNames(), before);
}

TEST_F(MyListsTest, CreationAndDeletionChangeTheListsInPlace)
{
    runTask(controller->getLists());
    FavouriteListsModel *const lists = controller->lists();
    const int before = lists->count();
    const std::optional<ListModel> created = runTask(controller->createNewList(QStringLiteral("Révisions")));
    ASSERT_TRUE(created);
    EXPECT_EQ(lists->count(), before + 1);
    EXPECT_EQ(lists->lists().constLast().name(), QStringLiteral("Révisions"));

    EXPECT_TRUE(runTask(controller->deleteList(created->id())));
    EXPECT_EQ(lists->count(), before);
    EXPECT_EQ(controller->lists(), lists) << "one list object for the controller's life";
    EXPECT_THROW(runTask(controller->deleteList(created->id())), Failure);
}

TEST_F(MyListsTest, TheCardsAndTheScreenShowTheOneStoresLists)
{
    const QList<qint64> q = testsupport::cardQuestionIds(2);
    const qint64 id = questiontools::addList(backend(), demoEmail, QStringLiteral("Cardio"), {q[0]});
    QuestionTools *card = locator().get<QuestionExpansionTileController>()->tools();
    runTask(card->getLists());
    EXPECT_EQ(controller->lists(), card->listsModel()) << "one list model";
    const int row = controller->lists()->rowOf(id);
    ASSERT_GE(row, 0);

    // Each change shows on the row it touches, at once.
    QSignalSpy rowChanged(controller->lists(), &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(runTask(card->addListQuestion(id, q[1])));
    ASSERT_EQ(rowChanged.count(), 1);
    EXPECT_EQ(rowChanged.at(0).at(0).value<QModelIndex>().row(), row);
    EXPECT_EQ(controller->lists()->data(controller->lists()->index(row), FavouriteListsModel::QuestionsCountRole), 2);
    ASSERT_TRUE(runTask(card->removeListQuestion(id, q[0])));
    EXPECT_EQ(controller->lists()->find(id)->questions(), QList<qint64>{q[1]});

    // A list the screen creates is a row of the card's lists sheet.
    const std::optional<ListModel> created = runTask(controller->createNewList(QStringLiteral("Pneumo")));
    ASSERT_TRUE(created);
    EXPECT_EQ(card->lists().constLast().id(), created->id());

    // The sign-out wipe empties it; an answer that comes after it belongs to the user who left.
    Fault slow;
    slow.delay = std::chrono::milliseconds(200);
    backend().setFault("POST", "/lists", slow);
    QCoro::Task<std::optional<ListModel>> late = controller->createNewList(QStringLiteral("Tard"));
    runTask(locator().get<UnauthorizedUserService>()->logOutUser());
    EXPECT_EQ(controller->lists()->count(), 0);
    EXPECT_TRUE(runTask(std::move(late)));
    EXPECT_EQ(controller->lists()->count(), 0);
}

TEST_F(MyListsTest, AStartFromAListMakesASessionOfItsQuestions)
{
    const QList<qint64> q = testsupport::cardQuestionIds(2);
    const qint64 id = questiontools::addList(backend(), demoEmail, QStringLiteral("Cardio"), q);
    runTask(controller->getLists());
    const QStringList before = heldNames();
    const std::optional<qint64> sessionId = runTask(controller->startSessionFromList(id, QStringLiteral("Revision")));
    ASSERT_TRUE(sessionId);
    const std::optional<BackendSession> session = sessionroutes::session(backend(), *sessionId);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->mode, QStringLiteral("Revision"));
    EXPECT_EQ(session->questionIds(), q);
    EXPECT_EQ(heldNames(), before);
    EXPECT_FALSE(controller->isBusy());

    // An answer that is not a bare integer.
    backend().setFault("POST", "/sessions/startfromlist", Fault{200, R"({"id":5})"});
    EXPECT_THROW(runTask(controller->startSessionFromList(id, QStringLiteral("Classique"))), Failure);
}

TEST_F(MyListsTest, ADeletionSucceedsOnAny200Answer)
{
    const qint64 id = questiontools::addList(backend(), demoEmail, QStringLiteral("Cardio"));
    backend().setFault("DELETE", "/lists/{id}", Fault{200, "", "text/plain"});
    EXPECT_TRUE(runTask(locator().get<FavouriteListsStore>()->deleteList(id)));
}

class ListQuestionsTest : public MyListsTest
{
protected:
    QStringList pageTargets() const
    {
        QStringList targets;
        for (const LoggedRequest &request : backend().requests()) {
            if (QString::fromStdString(request.path()).endsWith(QStringLiteral("/questions")))
                targets.append(QString::fromStdString(request.target));
        }
        return targets;
    }
};

TEST_F(ListQuestionsTest, PagesBySkipRestBeforeTheScreenIsToldAndFollowRemovals)
{
    using std::chrono::milliseconds;
    testsupport::ManualClock clock;
    const QList<qint64> ids = testsupport::cardQuestionIds(35);
    const qint64 id = questiontools::addList(backend(), demoEmail, QStringLiteral("Longue"), ids);
    ListQuestionsController questions;
    // Runs a page's load up to its rest, lets `during` look, then ends the rest.
    const auto loadAndRest = [&](bool isPagination, const std::function<void()> &during) {
        QCoro::Task<void> load = questions.getListQuestions(id, isPagination);
        ASSERT_TRUE(testsupport::waitFor([&] { return clock.pending(milliseconds(100)) == 1; }));
        during();
        clock.advance(milliseconds(99));
        during();
        clock.advance(milliseconds(1));
        runTask(std::move(load));
    };

    // The first page is held behind the busy state while it rests.
    loadAndRest(false, [&] {
        EXPECT_EQ(questions.questions()->count(), 10);
        EXPECT_TRUE(questions.isBusy()) << "the screen is told once the 100 ms rest is over";
    });
    EXPECT_FALSE(questions.isBusy());

    // A further page's rows appear when its 100 ms are over, not when it arrives.
    for (int page = 0; page < 2; ++page) {
        loadAndRest(true, [&] { EXPECT_EQ(questions.questions()->count(), 10 * (page + 1)); });
        EXPECT_EQ(questions.questions()->count(), 10 * (page + 2));
    }

    // The lists store now holds the list without its third question.
    QList<qint64> kept = ids;
    kept.removeAt(2);
    questions.updateListQuestionsLocally(kept);
    EXPECT_EQ(questions.questions()->count(), 29);

    backend().clearRequests();
    loadAndRest(true, [] {});
    EXPECT_EQ(pageTargets(), QStringList{QStringLiteral("/v1/lists/%1/questions?skip=29").arg(id)});
}

TEST_F(ListQuestionsTest, TheHostTrimsWhatTheCardsShowAndDropsAQuestionTakenOutOfItsList)
{
    const QList<qint64> ids = testsupport::cardQuestionIds(3);
    const qint64 id = questiontools::addList(backend(), demoEmail, QStringLiteral("Cardio"), ids);
    const qint64 other = questiontools::addList(backend(), demoEmail, QStringLiteral("Pneumo"), ids);
    ListQuestionsController questions;
    runTask(questions.getListQuestions(id));
    ASSERT_EQ(questions.questions()->count(), 3);
    for (const QuestionModel &question : questions.questions()->records()) {
        EXPECT_EQ(question.module(), question.module().trimmed());
        EXPECT_EQ(question.course(), question.course().trimmed());
        EXPECT_EQ(question.text(), question.text().trimmed());
    }

    // Taken out of another list: it stays; out of this one: it leaves.
    FavouriteListsStore *store = locator().get<FavouriteListsStore>();
    runTask(store->getLists());
    ASSERT_TRUE(runTask(store->removeListQuestion(other, ids[1])));
    questions.listsChanged(ids[1]);
    EXPECT_EQ(questions.questions()->count(), 3);
    ASSERT_TRUE(runTask(store->removeListQuestion(id, ids[1])));
    questions.listsChanged(ids[1]);
    EXPECT_EQ(questions.questions()->count(), 2);
    // The store does not hold the list (wiped): nothing leaves.
    store->clear();
    questions.listsChanged(ids[0]);
    EXPECT_EQ(questions.questions()->count(), 2);
}

}  // namespace
