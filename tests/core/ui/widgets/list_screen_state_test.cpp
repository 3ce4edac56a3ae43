// The phases of a list screen (spinner, error panel with its message, empty panel, list) over
// loads whose answers the test gives by hand: the first load, a pull, the retry after an error,
// and answers that come after the screen's route has gone.
#include "core/ui/widgets/list_screen_state.h"

#include "core/controllers/base_controller.h"
#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "support/table_cases.h"
#include "support/test_support.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

// A list whose load turns it busy and waits for the answer the test gives.
class HeldList : public BaseController
{
    Q_OBJECT
public:
    int rows = 0;
    bool waiting = false;

    // After answering, the tests read isBusy() to know that this load has finished.
    QCoro::Task<void> load()
    {
        BusyScope busy(this, &BaseController::setBusy);
        waiting = true;
        // An emission of answered is only caught once the coroutine is suspended here, so the
        // tests call answer or fail only after waiting is true.
        co_await qCoro(this, &HeldList::answered);
        waiting = false;
        if (m_failure)
            throw *std::exchange(m_failure, std::nullopt);
        rows = m_rows;
        notifyListeners();
    }
    void answer(int rows)
    {
        m_rows = rows;
        emit answered();
    }
    void fail(Failure failure)
    {
        m_failure = std::move(failure);
        emit answered();
    }

signals:
    void answered();

private:
    int m_rows = 0;
    std::optional<Failure> m_failure;
};

class HeldListState : public ListScreenState
{
    Q_OBJECT
public:
    explicit HeldListState(HeldList *list) : m_list(list)
    {
        // Forwards each change of the list to the state's own changed signal.
        connect(list, &BaseController::changed, this, &ListScreenState::changed);
    }
    int loads = 0;

protected:
    // The step is returned as a callable, so loads counts only the steps the state actually runs;
    // once the route is gone that count stays at 0.
    LoadStep loadStep() override
    {
        return [this] {
            ++loads;
            return m_list->load();
        };
    }
    bool canLoad() const override { return true; }
    bool isListLoading() const override { return m_list->isBusy(); }
    bool isListEmpty() const override { return m_list->rows == 0; }

private:
    HeldList *m_list;
};

// One load of a case: how it is answered, and whether the user leaves the screen first.
struct Round
{
    enum Answer { Rows, Fails } answer;
    int rows = 0;
    // When set, the route is popped after the load starts and before its answer.
    bool leavesFirst = false;
};

struct PhaseCase
{
    const char *name;
    std::vector<Round> rounds;
    // After the last round.
    ContentState content;
    bool hasError;
    bool isLoaded;
    int loads;
};

// In ALateFailureChangesNothingOnTheScreen the first load shows 2 rows. The second pops the route
// and then fails, so the list stays on screen with no error, but isLoaded is false because a load
// began.
const PhaseCase phaseCases[] = {
    {"RowsShowTheList", {{Round::Rows, 3}}, ContentState::Items, false, true, 1},
    {"NoRowShowsTheEmptyPanel", {{Round::Rows, 0}}, ContentState::Empty, false, true, 1},
    {"AFailureShowsTheErrorPanel", {{Round::Fails}}, ContentState::Error, true, false, 1},
    {"AFailureOverRowsStillShowsTheErrorPanel", {{Round::Rows, 2}, {Round::Fails}}, ContentState::Error, true, false, 2},
    {"TheRetryAfterAnErrorShowsTheList", {{Round::Fails}, {Round::Rows, 2}}, ContentState::Items, false, true, 2},
    {"TheRetryAfterAnErrorMayFindNothing", {{Round::Fails}, {Round::Rows, 0}}, ContentState::Empty, false, true, 2},
    {"APullAfterTheListShowsItsNewRows", {{Round::Rows, 2}, {Round::Rows, 5}}, ContentState::Items, false, true, 2},
    {"ALateFailureChangesNothingOnTheScreen",
     {{Round::Rows, 2}, {Round::Fails, 0, true}},
     ContentState::Items,
     false,
     false,
     2},
};

void PrintTo(const PhaseCase &c, std::ostream *out)
{
    *out << c.name;
}

class ListScreenStateFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // Clears anything registered in the locator before this test.
        locator().reset();
        locator().registerLazySingleton<NavigationService>([] { return new NavigationService; });
        // Two pushes leave a route to pop with home still below it.
        navigation()->pushNamed(QStringLiteral("home"));
        navigation()->pushNamed(QStringLiteral("myLists"));
        list = std::make_unique<HeldList>();
        state = std::make_unique<HeldListState>(list.get());
    }

    void TearDown() override
    {
        // state holds a raw pointer to list and is connected to it, so it is destroyed first.
        state.reset();
        list.reset();
        locator().reset();
    }

    static NavigationService *navigation() { return locator().get<NavigationService>(); }

    std::unique_ptr<HeldList> list;
    std::unique_ptr<HeldListState> state;
};

class ListScreenStateTest : public ListScreenStateFixture, public testing::WithParamInterface<PhaseCase>
{};

TEST_P(ListScreenStateTest, PhasesOfItsLoads)
{
    const PhaseCase &c = GetParam();
    for (const Round &round : c.rounds) {
        // load() only schedules the step, so waiting is still false right after the call and turns
        // true on a later pass of the event loop.
        state->load();
        EXPECT_FALSE(list->waiting) << "the load waits for the current frame";
        ASSERT_TRUE(testsupport::waitFor([&] { return list->waiting; }));
        EXPECT_EQ(state->content(), ContentState::Loading);
        EXPECT_FALSE(state->hasLoadingError()) << "a load clears the last error";
        EXPECT_FALSE(state->isLoaded());

        if (round.leavesFirst)
            navigation()->pop();
        if (round.answer == Round::Fails)
            list->fail(Failure::noConnection());
        else
            list->answer(round.rows);
        ASSERT_TRUE(testsupport::waitFor([&] { return !list->isBusy(); }));
        // Draining queued events lets the state finish reacting before the next round or the final
        // checks.
        testsupport::drainEvents();
    }
    EXPECT_EQ(state->content(), c.content);
    EXPECT_EQ(state->hasLoadingError(), c.hasError);
    // The message is empty exactly when there is no error.
    EXPECT_EQ(state->loadingErrorMessage().isEmpty(), !c.hasError);
    if (c.hasError) {
        EXPECT_EQ(state->loadingErrorMessage(), Failure::noConnection().message);
    }
    EXPECT_EQ(state->isLoaded(), c.isLoaded);
    EXPECT_EQ(state->loads, c.loads);
}

INSTANTIATE_TEST_SUITE_P(Phases, ListScreenStateTest, testing::ValuesIn(phaseCases), testsupport::CaseName());

using ListScreenStateRouteTest = ListScreenStateFixture;

TEST_F(ListScreenStateRouteTest, NothingLoadsOnceTheScreenHasBeenLeft)
{
    state->load();
    // The route is popped before the event loop runs the scheduled step, so the step never runs.
    navigation()->pop();
    testsupport::drainEvents();
    EXPECT_EQ(state->loads, 0);
    EXPECT_FALSE(list->waiting);
}

// The count goes as follows: the first changed gives 1, repeating it with the same content stays
// at 1, the load's spinner gives 2, and 4 rows give 3.
TEST_F(ListScreenStateRouteTest, TheContentIsAnnouncedOnlyWhenItChanges)
{
    QSignalSpy contents(state.get(), &ListScreenState::contentChanged);
    emit state->changed();
    ASSERT_EQ(contents.count(), 1) << "the first change tells what it is";
    emit state->changed();
    EXPECT_EQ(contents.count(), 1);

    state->load();
    ASSERT_TRUE(testsupport::waitFor([&] { return list->waiting; }));
    EXPECT_EQ(contents.count(), 2) << "Empty, then Loading";
    list->answer(4);
    ASSERT_TRUE(testsupport::waitFor([&] { return state->content() == ContentState::Items; }));
    testsupport::drainEvents();
    EXPECT_EQ(contents.count(), 3);
}

TEST_F(ListScreenStateRouteTest, TheRetryGoesFromTheErrorPanelStraightToTheSpinner)
{
    state->load();
    ASSERT_TRUE(testsupport::waitFor([&] { return list->waiting; }));
    list->fail(Failure::noConnection());
    ASSERT_TRUE(testsupport::waitFor([&] { return state->content() == ContentState::Error; }));

    QList<ContentState> shown;
    // Recorded only after the error, so the retry must go Loading then Items with no Empty in
    // between.
    QObject::connect(state.get(), &ListScreenState::contentChanged, [&] { shown.append(state->content()); });
    state->load();
    ASSERT_TRUE(testsupport::waitFor([&] { return list->waiting; }));
    list->answer(2);
    ASSERT_TRUE(testsupport::waitFor([&] { return state->content() == ContentState::Items; }));
    EXPECT_EQ(shown, (QList<ContentState>{ContentState::Loading, ContentState::Items}));
}

}  // namespace

#include "list_screen_state_test.moc"
