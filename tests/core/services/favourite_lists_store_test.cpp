// The favourite lists' one owner against the local back-end: a load that fails leaves the lists
// it held (whichever screen asked), a load that succeeds puts the back-end's lists in their place,
// and only the sign-out wipe empties them.
#include "backend/local_backend.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/service_locator/locator.h"
#include "core/services/favourite_lists_store.h"
#include "core/services/unauthorized_user_service.h"
#include "support/backend_fixture.h"
#include "support/manual_clock.h"
#include "support/signed_in_services.h"
#include "support/table_cases.h"
#include "support/test_support.h"

#include <QSignalSpy>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

using namespace std::chrono_literals;
using testsupport::runTask;

namespace {

const QString demo = QString::fromLatin1(sample::demoEmail);

class FavouriteListsStoreTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        services.emplace();
        services->signIn(backend(), demo);
        store = locator().get<FavouriteListsStore>();
    }

    void TearDown() override
    {
        services.reset();
        BackendTest::TearDown();
    }

    // The held lists as "id name count", in order.
    QStringList held() const
    {
        QStringList rows;
        for (const ListModel &list : store->records())
            rows.append(QStringLiteral("%1 %2 %3").arg(list.id()).arg(list.name()).arg(list.questions().size()));
        return rows;
    }

    // The store's rows signals: any of them means the rows a screen shows have changed.
    struct RowSignals
    {
        explicit RowSignals(FavouriteListsModel *lists)
            : reset(lists, &QAbstractItemModel::modelReset), removed(lists, &QAbstractItemModel::rowsRemoved),
              count(lists, &ListModelBase::countChanged)
        {
        }
        int total() const { return int(reset.count() + removed.count() + count.count()); }
        QSignalSpy reset;
        QSignalSpy removed;
        QSignalSpy count;
    };

    // A 200 answer with that body, held until the faults are cleared; the next calls are answered
    // as usual.
    static Fault heldAnswer(std::string body)
    {
        Fault fault;
        fault.status = 200;
        fault.body = std::move(body);
        fault.delay = std::chrono::hours(1);
        fault.times = 1;
        return fault;
    }

    std::optional<testsupport::SignedInServices> services;
    FavouriteListsStore *store = nullptr;
};

// --- A failed load ------------------------------------------------------------------------

struct FailedLoadCase
{
    const char *name;
    std::function<Fault()> fault;
    // The call runs out its time limit (on the test's clock).
    bool timesOut;
    QString message;
};

void PrintTo(const FailedLoadCase &c, std::ostream *out)
{
    *out << c.name;
}

class FailedLoadTest : public FavouriteListsStoreTest, public ::testing::WithParamInterface<FailedLoadCase>
{};

TEST_P(FailedLoadTest, LeavesTheHeldListsAsTheyWere)
{
    const FailedLoadCase &c = GetParam();
    questiontools::addList(backend(), demo, QStringLiteral("Cardio"), {1001, 1002});
    runTask(store->getLists());
    const QStringList before = held();
    ASSERT_GE(before.size(), 3);

    std::optional<testsupport::ManualClock> clock;
    if (c.timesOut) {
        clock.emplace();
        appConstants().setNetworkCallDelay(1);
    }
    backend().setFault("GET", "/lists", c.fault());
    backend().clearRequests();
    const RowSignals rows(store->lists());
    std::optional<Failure> failure;
    bool done = false;
    auto load = [](FavouriteListsStore *store, std::optional<Failure> &failure, bool &done) -> QCoro::Task<void> {
        try {
            co_await store->getLists();
        } catch (const Failure &caught) {
            failure = caught;
        }
        done = true;
    };
    const QCoro::Task<void> running = load(store, failure, done);
    EXPECT_EQ(held(), before) << "held while the load runs";
    if (c.timesOut) {
        ASSERT_TRUE(testsupport::waitFor([this] { return !backend().requests().empty(); }));
        clock->advance(1s);
    }
    ASSERT_TRUE(testsupport::waitFor([&] { return done; }));
    ASSERT_TRUE(failure) << "the failure reaches the caller";
    EXPECT_EQ(failure->message, c.message);
    EXPECT_EQ(held(), before);
    EXPECT_EQ(rows.total(), 0) << "no screen sees its rows change";

    // The next load that succeeds brings the back-end's lists again.
    backend().clearFaults();
    runTask(store->getLists());
    EXPECT_EQ(held(), before);
}

Fault dropped()
{
    Fault fault;
    fault.dropConnection = true;
    return fault;
}

Fault silent()
{
    Fault fault;
    fault.status = 200;
    fault.body = "[]";
    fault.delay = 1h;  // cut short when the client hangs up
    return fault;
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedLoadTest,
                         ::testing::Values(FailedLoadCase{"ServerError",
                                                          [] { return Fault::errorKey(500, "internal_error"); }, false,
                                                          Failures::generic},
                                           FailedLoadCase{"TimeOut", silent, true, Failures::noConnection},
                                           FailedLoadCase{"LostConnection", dropped, false, Failures::noConnection},
                                           FailedLoadCase{"UnreadableAnswer",
                                                          [] {
                                                              Fault fault;
                                                              fault.status = 200;
                                                              fault.body = "[{\"id\": 1}]";
                                                              return fault;
                                                          },
                                                          false, Failures::generic}),
                         testsupport::CaseName{});

// --- A successful load and the wipe -------------------------------------------------------

TEST_F(FavouriteListsStoreTest, ASuccessfulLoadPutsTheBackEndsListsInPlaceOfTheHeldOnes)
{
    runTask(store->getLists());
    FavouriteListsModel *const lists = store->lists();
    const int before = lists->count();

    // Another device adds a list: the next load shows it, at the back-end's place, in the same
    // list object.
    const qint64 added = questiontools::addList(backend(), demo, QStringLiteral("Pneumo"), {1003});
    QSignalSpy count(lists, &ListModelBase::countChanged);
    runTask(store->getLists());
    EXPECT_EQ(store->lists(), lists);
    EXPECT_EQ(lists->count(), before + 1);
    EXPECT_EQ(count.count(), 1);
    ASSERT_TRUE(lists->find(added));
    EXPECT_EQ(lists->find(added)->questions(), QList<qint64>{1003});

    // Of two loads that overlap, the later one's answer stays, whichever comes first.
    backend().setFault("GET", "/lists", heldAnswer("[]"));
    backend().clearRequests();
    QCoro::Task<void> first = store->getLists();
    ASSERT_TRUE(testsupport::waitFor([this] { return !backend().requests().empty(); }));
    const qint64 later = questiontools::addList(backend(), demo, QStringLiteral("Neuro"));
    runTask(store->getLists());
    backend().clearFaults();  // the first answer, an empty list, comes now
    runTask(std::move(first));
    EXPECT_TRUE(lists->find(later)) << "the earlier answer does not take the later one's place";
}

TEST_F(FavouriteListsStoreTest, OnlyTheSignOutWipeEmptiesTheListsAndALoadAnsweredAfterItChangesNothing)
{
    runTask(store->getLists());
    ASSERT_FALSE(store->records().isEmpty());

    backend().setFault("GET", "/lists",
                       heldAnswer(R"([{"id": 1, "name": "Tard", "questionTotal": 0, "questions": []}])"));
    backend().clearRequests();
    QCoro::Task<void> late = store->getLists();
    ASSERT_TRUE(testsupport::waitFor([this] { return !backend().requests().empty(); }));
    runTask(locator().get<UnauthorizedUserService>()->logOutUser());
    EXPECT_TRUE(store->records().isEmpty()) << "the wipe empties them";
    backend().clearFaults();  // the answer, a list, comes now
    runTask(std::move(late));
    EXPECT_TRUE(store->records().isEmpty()) << "an answer for the user who left";
}

}  // namespace
