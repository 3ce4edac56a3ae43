// The favourite lists against the local back-end: the lists service's own calls, the lists
// controller (its notifications, the name a renaming stores, the adoption of the card's list
// objects) and the list questions' paging and removals.
#include "features/my_lists/my_lists_feature.h"
#include "backend/routes/session_routes.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "core/models/failure.h"
#include "core/service_locator/locator.h"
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

    MyListsService &service() { return *locator().get<MyListsService>(); }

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

TEST_F(MyListsTest, GetListsNotifiesEmptyAndBusyThenTheListsAndIdle)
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
    EXPECT_EQ(seen[0].count, 0);
    EXPECT_TRUE(seen[0].busy);
    EXPECT_EQ(seen[1].count, before.size());
    EXPECT_FALSE(seen[1].busy);
    EXPECT_EQ(heldNames(), before);

    backend().setFault("GET", "/lists", Fault::errorKey(500, "internal_error"));
    EXPECT_THROW(runTask(controller->getLists()), Failure);
    EXPECT_EQ(controller->lists()->count(), 0);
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

    // Renamed while the lists were loaded again without it: nothing changes, nothing raised.
    controller->updateListsLocally({});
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

TEST_F(MyListsTest, AdoptedListsAreTheCardsObjects)
{
    const QList<qint64> q = testsupport::cardQuestionIds(2);
    const qint64 id = questiontools::addList(backend(), demoEmail, QStringLiteral("Cardio"), {q[0]});
    QuestionTools *card = locator().get<QuestionExpansionTileController>()->tools();
    runTask(card->getLists());
    controller->updateListsLocally(card->lists());

    ASSERT_TRUE(runTask(card->addListQuestion(id, q[1])));
    EXPECT_EQ(controller->lists()->find(id)->questions(), (QList<qint64>{q[0], q[1]}));
    ASSERT_TRUE(runTask(card->removeListQuestion(id, q[0])));
    EXPECT_EQ(controller->lists()->find(id)->questions(), QList<qint64>{q[1]});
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
    EXPECT_EQ(session->questionIds, q);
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
    EXPECT_TRUE(runTask(service().deleteList(id)));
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
    const QList<qint64> ids = testsupport::cardQuestionIds(35);
    const qint64 id = questiontools::addList(backend(), demoEmail, QStringLiteral("Longue"), ids);
    ListQuestionsController questions;

    {
        testsupport::ManualClock clock;
        bool done = false;
        auto firstPage = [](ListQuestionsController &questions, qint64 id, bool &done) -> QCoro::Task<void> {
            co_await questions.getListQuestions(id);
            done = true;
        };
        QCoro::Task<void> loading = firstPage(questions, id, done);
        ASSERT_TRUE(testsupport::waitFor([&] { return questions.questions()->count() == 10; }));
        EXPECT_TRUE(questions.isBusy()) << "the page is stored while the state is still busy";
        clock.advance(std::chrono::milliseconds(99));
        EXPECT_TRUE(questions.isBusy()) << "the page rests 100 ms before the screen is told";
        EXPECT_FALSE(done);
        clock.advance(std::chrono::milliseconds(1));
        EXPECT_FALSE(questions.isBusy());
        EXPECT_TRUE(done);
    }
    runTask(questions.getListQuestions(id, true));
    runTask(questions.getListQuestions(id, true));
    ASSERT_EQ(questions.questions()->count(), 30);

    // The card's lists now hold the list without its third question.
    QList<qint64> kept = ids;
    kept.removeAt(2);
    runTask(questions.updateListQuestionsLocally(kept));
    EXPECT_EQ(questions.questions()->count(), 29);

    backend().clearRequests();
    runTask(questions.getListQuestions(id, true));
    EXPECT_EQ(pageTargets(), QStringList{QStringLiteral("/v1/lists/%1/questions?skip=29").arg(id)});
}

}  // namespace
