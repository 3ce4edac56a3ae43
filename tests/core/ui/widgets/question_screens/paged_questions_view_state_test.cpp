// The paging rule of a question screen from its list's scroll figures: where the end is, when
// the next page is asked and when the loader row shows, over a controller whose pages come
// from a list held by the test.
#include "core/ui/widgets/question_screens/paged_questions_view_state.h"

#include "core/controllers/paged_questions_controller.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/snackbar_service.h"
#include "core/service_locator/locator.h"
#include "support/table_cases.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

struct MetricsCase
{
    const char *name;
    ListScrollMetrics metrics;
    qreal offset;
    qreal maxOffset;
    bool atEnd;
    bool scrolledWithMoreBelow;
};

// A view 800 high with margins of 12 over content of 2000 can scroll 1224.
const MetricsCase metricsCases[] = {
    {"ShortContentIsAtItsEndAtOnce", {-12, 0, 12, 12, 300, 800}, 0, 0, true, false},
    {"LongContentAtItsTop", {-12, 0, 12, 12, 2000, 800}, 0, 1224, false, false},
    {"MidwayHasMoreBelow", {488, 0, 12, 12, 2000, 800}, 500, 1224, false, true},
    {"ExactlyAtTheEnd", {1212, 0, 12, 12, 2000, 800}, 1224, 1224, true, false},
    {"HalfAPixelShortCountsAsTheEnd", {1211.6, 0, 12, 12, 2000, 800}, 1223.6, 1224, true, true},
    {"MoreThanHalfAPixelShortIsNotTheEnd", {1211.4, 0, 12, 12, 2000, 800}, 1223.4, 1224, false, true},
    {"TheOriginMovesWithRowsRemovedAbove", {700, 200, 12, 12, 2000, 800}, 512, 1224, false, true},
    {"PulledPastTheTopIsNotScrolled", {-80, 0, 12, 12, 2000, 800}, -68, 1224, false, false},
};

class ListScrollMetricsTest : public testing::TestWithParam<MetricsCase>
{};

TEST_P(ListScrollMetricsTest, OffsetEndAndLoaderRow)
{
    const MetricsCase &c = GetParam();
    EXPECT_DOUBLE_EQ(c.metrics.offset(), c.offset);
    EXPECT_DOUBLE_EQ(c.metrics.maxOffset(), c.maxOffset);
    EXPECT_EQ(c.metrics.isAtEnd(), c.atEnd);
    EXPECT_EQ(c.metrics.isScrolledWithMoreBelow(), c.scrolledWithMoreBelow);
}

INSTANTIATE_TEST_SUITE_P(Metrics, ListScrollMetricsTest, testing::ValuesIn(metricsCases), testsupport::CaseName());

// Pages of ten from `available` questions; `failNext` makes the next page fail.
class ScriptedPagesController : public PagedQuestionsController
{
public:
    ScriptedPagesController() : PagedQuestionsController(nullptr, 0ms) {}

    int available = 0;
    bool failNext = false;
    QList<int> skips;

    // A card's host drops one question (its note deleted, say).
    void removeOne()
    {
        int left = 1;
        removeQuestionsLocally([&left](const QuestionModel &) { return left-- > 0; });
    }

protected:
    QCoro::Task<QList<QuestionModel>> fetchPage(int skip) override
    {
        skips.append(skip);
        if (failNext) {
            failNext = false;
            throw Failure::noConnection();
        }
        co_return QList<QuestionModel>(std::clamp(available - skip, 0, 10));
    }
};

class PagedQuestionsViewStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        locator().reset();
        locator().registerLazySingleton<NavigationService>([] { return new NavigationService; });
        locator().registerLazySingleton<SnackbarService>([] { return new SnackbarService(nullptr); });
        locator().get<NavigationService>()->pushNamed(QStringLiteral("myNotes"));
        controller = std::make_unique<ScriptedPagesController>();
        state = std::make_unique<PagedQuestionsViewState>();
        state->setController(controller.get());
    }

    void TearDown() override
    {
        state.reset();
        controller.reset();
        locator().reset();
    }

    // The first page, as the screen asks it when it opens and on each pull.
    void loadFirstPage()
    {
        const qsizetype asked = controller->skips.size();
        state->load();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return controller->skips.size() > asked && state->content() != ContentState::Loading; }, 5000));
    }

    static int snackbars() { return locator().get<SnackbarService>()->serial(); }

    // The list's figures for `rows` cards of 100 in a view 800 high, scrolled to `contentY`.
    static ListScrollMetrics listOf(int rows, qreal contentY) { return {contentY, 0, 0, 0, rows * 100.0, 800}; }
    static ListScrollMetrics endOf(int rows) { return listOf(rows, std::max(0, rows * 100 - 800)); }

    std::unique_ptr<ScriptedPagesController> controller;
    std::unique_ptr<PagedQuestionsViewState> state;
};

TEST_F(PagedQuestionsViewStateTest, AShortFirstPageBringsTheNextAtOnceWithoutTheLoaderRow)
{
    controller->available = 25;
    loadFirstPage();
    EXPECT_EQ(state->content(), ContentState::Items);

    // Five cards of 100 leave the view unfilled: its first layout is at the end.
    state->scrollMetricsChanged(listOf(5, 0));
    EXPECT_EQ(controller->skips, (QList<int>{0, 10}));
    EXPECT_FALSE(state->loaderRowShown()) << "nobody scrolled";
}

TEST_F(PagedQuestionsViewStateTest, TheNextPageComesOnlyAtTheEndAndEveryChangeOfLengthIsCheckedAgain)
{
    controller->available = 40;
    loadFirstPage();
    state->scrollMetricsChanged(listOf(10, 0));
    state->scrollMetricsChanged(listOf(10, 150));
    EXPECT_EQ(controller->skips, QList<int>{0}) << "not at the end yet";
    EXPECT_TRUE(state->loaderRowShown()) << "scrolled with more below";

    state->scrollMetricsChanged(endOf(10));
    EXPECT_EQ(controller->skips, (QList<int>{0, 10}));
    ASSERT_EQ(controller->questions()->count(), 20);

    // A hundred short of the end, then a card removed: the content shortens under a view that
    // stays put, the end is in view again and the next page is asked after what is held.
    state->scrollMetricsChanged(listOf(20, 1100));
    EXPECT_EQ(controller->skips, (QList<int>{0, 10}));
    controller->removeOne();
    state->scrollMetricsChanged(listOf(19, 1100));
    EXPECT_EQ(controller->skips, (QList<int>{0, 10, 19}));
}

TEST_F(PagedQuestionsViewStateTest, ChangesOfLayoutAndAnEndedPageAskForOneCheckOnceTheTurnIsOver)
{
    controller->available = 40;
    loadFirstPage();
    QSignalSpy rechecks(state.get(), &PagedQuestionsViewState::recheckDue);
    state->layoutChanged();
    state->layoutChanged();
    state->layoutChanged();
    EXPECT_EQ(rechecks.count(), 0) << "not before the changes are in";
    ASSERT_TRUE(rechecks.wait(int(testsupport::patience().count())));
    QCoreApplication::processEvents();
    EXPECT_EQ(rechecks.count(), 1);

    // A further page that ends (the fake answers at once) asks for a check too.
    state->scrollMetricsChanged(endOf(10));
    ASSERT_TRUE(rechecks.wait(int(testsupport::patience().count())));
    EXPECT_EQ(rechecks.count(), 2);
}

TEST_F(PagedQuestionsViewStateTest, AFailedFurtherPageShowsOneSnackBarAndEndsThePagingUntilAPull)
{
    controller->available = 40;
    loadFirstPage();
    controller->failNext = true;
    state->scrollMetricsChanged(endOf(10));
    ASSERT_TRUE(testsupport::waitFor([this] { return !state->isLoadingMore(); }));
    EXPECT_EQ(snackbars(), 1);
    EXPECT_TRUE(controller->hasReachedEnd());
    EXPECT_FALSE(state->loaderRowShown());

    state->scrollMetricsChanged(endOf(10));
    EXPECT_EQ(controller->skips, (QList<int>{0, 10})) << "the end holds";
    EXPECT_EQ(snackbars(), 1);

    loadFirstPage();
    state->scrollMetricsChanged(endOf(10));
    EXPECT_EQ(controller->skips, (QList<int>{0, 10, 0, 10})) << "a pull starts the paging again";
}

}  // namespace
