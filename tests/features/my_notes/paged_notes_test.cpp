// Paging of the questions with a note against the local back-end: skip, the end flag, a page
// that failed, a removal asked by a card, a late page overtaken by a reload, and the hint flag.
#include "features/my_notes/my_notes_feature.h"
#include "backend/routes/question_search_routes.h"
#include "backend/routes/session_routes.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/service_locator/locator.h"
#include "features/my_notes/controllers/my_notes_controller.h"
#include "features/my_notes/services/my_notes_service.h"
#include "support/backend_fixture.h"
#include "support/bank_questions.h"
#include "support/signed_in_services.h"
#include "support/test_support.h"

#include <optional>

using namespace std::chrono_literals;

namespace {

const QString demoEmail = QString::fromLatin1(sample::demoEmail);

class PagedNotesTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        services.emplace();
        myNotesFeature.registerServices();
        services->signIn(backend(), demoEmail);
        controller = std::make_unique<MyNotesController>();
    }

    void TearDown() override
    {
        controller.reset();
        services.reset();
        BackendTest::TearDown();
    }

    // Notes on the first `count` questions of the bank that a card can show; their ids.
    QList<qint64> addNotes(int count)
    {
        const QList<qint64> ids = testsupport::cardQuestionIds(count);
        for (const qint64 id : ids)
            sessionroutes::setNote(backend(), demoEmail, id, QStringLiteral("Note %1").arg(id));
        return ids;
    }

    QStringList pageTargets() const
    {
        QStringList targets;
        for (const LoggedRequest &request : backend().requests()) {
            if (request.path() == "/v1/questions/hasnote")
                targets.append(QString::fromStdString(request.target));
        }
        return targets;
    }

    QList<qint64> heldIds() const
    {
        QList<qint64> ids;
        for (const QuestionModel &question : controller->questions()->records())
            ids.append(question.id());
        return ids;
    }

    std::optional<testsupport::SignedInServices> services;
    std::unique_ptr<MyNotesController> controller;
};

TEST_F(PagedNotesTest, PagesFollowEachOtherBySkipUntilAnEmptyPageEndsThem)
{
    const QList<qint64> notes = addNotes(25);
    testsupport::runTask(controller->getQuestionsWithNotes());
    EXPECT_EQ(controller->questions()->count(), questionsearch::pageSize);
    EXPECT_FALSE(controller->hasReachedEnd());
    EXPECT_FALSE(controller->isBusy());

    testsupport::runTask(controller->getQuestionsWithNotes(true));
    testsupport::runTask(controller->getQuestionsWithNotes(true));
    EXPECT_FALSE(controller->hasReachedEnd());
    testsupport::runTask(controller->getQuestionsWithNotes(true));
    EXPECT_TRUE(controller->hasReachedEnd());
    EXPECT_EQ(heldIds(), notes);
    EXPECT_EQ(pageTargets(), (QStringList{"/v1/questions/hasnote?skip=0", "/v1/questions/hasnote?skip=10",
                                          "/v1/questions/hasnote?skip=20", "/v1/questions/hasnote?skip=25"}));

    // A reload starts from skip 0 and the end flag is cleared.
    testsupport::runTask(controller->getQuestionsWithNotes());
    EXPECT_FALSE(controller->hasReachedEnd());
    EXPECT_EQ(controller->skip(), 0);
    EXPECT_EQ(controller->questions()->count(), questionsearch::pageSize);
}

TEST_F(PagedNotesTest, AQuestionWithPhotosAloneIsAmongTheNotes)
{
    const QList<qint64> ids = testsupport::cardQuestionIds(4);
    sessionroutes::setNote(backend(), demoEmail, ids[0], QStringLiteral("Texte seul"));
    questiontools::addPhoto(backend(), demoEmail, ids[1], questiontools::samplePhoto(40, 30, 1));
    questiontools::addPhoto(backend(), demoEmail, ids[1], questiontools::samplePhoto(40, 30, 2));
    sessionroutes::setNote(backend(), demoEmail, ids[3], QStringLiteral("Texte et photo"));
    questiontools::addPhoto(backend(), demoEmail, ids[3], questiontools::samplePhoto(40, 30, 3));

    testsupport::runTask(controller->getQuestionsWithNotes());
    EXPECT_EQ(heldIds(), (QList<qint64>{ids[0], ids[1], ids[3]})) << "each once, by id";
    testsupport::runTask(controller->getQuestionsWithNotes(true));
    EXPECT_TRUE(controller->hasReachedEnd());
    EXPECT_EQ(heldIds().size(), 3);
}

TEST_F(PagedNotesTest, ARemovalAskedByACardLowersTheNextSkip)
{
    const QList<qint64> notes = addNotes(40);
    for (int page = 0; page < 3; ++page)
        testsupport::runTask(controller->getQuestionsWithNotes(page > 0));
    ASSERT_EQ(controller->questions()->count(), 30);

    // A card left one question without a note: it leaves the notes.
    EXPECT_TRUE(controller->noteRemoved(notes[4]));
    EXPECT_EQ(controller->questions()->count(), 29);
    EXPECT_EQ(controller->skip(), 20) << "a removal leaves skip as it was";

    backend().clearRequests();
    testsupport::runTask(controller->getQuestionsWithNotes(true));
    EXPECT_EQ(pageTargets(), QStringList{"/v1/questions/hasnote?skip=29"});
}

TEST_F(PagedNotesTest, AFailedFurtherPageSetsTheEndFlagAndKeepsTheQuestions)
{
    addNotes(15);
    testsupport::runTask(controller->getQuestionsWithNotes());
    backend().setFault("GET", "/questions/hasnote", Fault::errorKey(500, "internal_error"));

    EXPECT_THROW(
        {
            try {
                testsupport::runTask(controller->getQuestionsWithNotes(true));
            } catch (const Failure &failure) {
                EXPECT_EQ(failure.message, Failures::generic);
                throw;
            }
        },
        Failure);
    EXPECT_TRUE(controller->hasReachedEnd());
    EXPECT_FALSE(controller->isBusy());
    EXPECT_EQ(controller->questions()->count(), questionsearch::pageSize);

    // A failed reload keeps what was held too.
    EXPECT_THROW(testsupport::runTask(controller->getQuestionsWithNotes()), Failure);
    EXPECT_EQ(controller->questions()->count(), questionsearch::pageSize);
    EXPECT_FALSE(controller->isBusy());
}

TEST_F(PagedNotesTest, AReloadDropsTheLateAnswerOfAFurtherPage)
{
    addNotes(25);
    testsupport::runTask(controller->getQuestionsWithNotes());
    Fault late;  // answered once the faults are cleared
    late.delay = 1h;
    late.times = 1;
    backend().setFault("GET", "/questions/hasnote", late);
    const size_t before = backend().requests().size();

    bool furtherPageDone = false;
    auto furtherPage = [](MyNotesController *c, bool &done) -> QCoro::Task<void> {
        co_await c->getQuestionsWithNotes(true);
        done = true;
    };
    QCoro::Task<void> pending = furtherPage(controller.get(), furtherPageDone);
    ASSERT_TRUE(testsupport::waitFor([&] { return backend().requests().size() == before + 1; }));
    // The pull: a reload that answers before the further page does.
    testsupport::runTask(controller->getQuestionsWithNotes());
    EXPECT_FALSE(furtherPageDone);
    backend().clearFaults();
    ASSERT_TRUE(testsupport::waitFor([&] { return furtherPageDone; }));

    const QList<qint64> held = heldIds();
    EXPECT_EQ(held.size(), questionsearch::pageSize);
    EXPECT_EQ(QSet<qint64>(held.begin(), held.end()).size(), held.size()) << "no question twice";
    EXPECT_FALSE(controller->isBusy());
}

TEST_F(PagedNotesTest, TheHintFlagIsStoredThenRememberedForTheRun)
{
    testsupport::runTask(controller->setGestureAlreadySeenToTrue());
    EXPECT_EQ(services->storage().values.value(QStringLiteral("isGestureAlreadySeen")), QStringLiteral("1"));
    EXPECT_TRUE(appConstants().isHandGestureSeen());

    appConstants().setIsHandGestureSeen(false);
    services->storage().failAll = true;
    EXPECT_THROW(testsupport::runTask(controller->setGestureAlreadySeenToTrue()), Failure);
    EXPECT_FALSE(appConstants().isHandGestureSeen()) << "a store error leaves the hint to show again";
}

}  // namespace
