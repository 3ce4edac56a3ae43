// The choice of the unfinished request that goes when another needs a place: a head still not
// whole after its allowance first, then a body that stopped coming or is behind the pace of an
// upload, then the head begun first, then a body that came at once and no more; never a body
// that keeps coming at the pace. Times run on a clock of the test's own.
#include "backend/http/unfinished_requests.h"
#include "support/table_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

using backend::UnfinishedRequests;
using namespace std::chrono_literals;

namespace {

using Clock = UnfinishedRequests::Clock;

constexpr UnfinishedRequests::Rules rules{.headAllowance = 2000ms, .bodyBytesPerSecond = 8 * 1024};
constexpr size_t headBytes = 300;

// The places of a test, the time on its clock, and those it was asked to close.
class Room
{
public:
    explicit Room(size_t cap)
        : requests_([this](UnfinishedRequests::Place *place) { return close(place); }, [this] { return now_; })
    {
        requests_.setCap(cap);
        requests_.setRules(rules);
    }

    UnfinishedRequests &requests() { return requests_; }
    void setTime(std::chrono::milliseconds sinceStart) { now_ = Clock::time_point() + 1h + sinceStart; }
    void advance(std::chrono::milliseconds by) { now_ += by; }
    UnfinishedRequests::Place &place(size_t index)
    {
        while (places_.size() <= index) {
            places_.push_back(std::make_unique<UnfinishedRequests::Place>());
            indexOf_[places_.back().get()] = places_.size() - 1;
        }
        return *places_[index];
    }
    // The places asked to close, in turn, by index; a place in `waitingNot` cannot be closed from
    // where the choice is made.
    std::vector<size_t> closed;
    std::set<size_t> waitingNot;

private:
    bool close(UnfinishedRequests::Place *place)
    {
        const size_t index = indexOf_.at(place);
        if (waitingNot.contains(index))
            return false;
        closed.push_back(index);
        return true;
    }

    Clock::time_point now_ = Clock::time_point() + 1h;
    std::vector<std::unique_ptr<UnfinishedRequests::Place>> places_;
    std::unordered_map<const UnfinishedRequests::Place *, size_t> indexOf_;
    UnfinishedRequests requests_;
};

// One unfinished request at the moment of the choice.
struct Occupant
{
    int beganMs;      // its first bytes came
    int headMs = -1;  // its head came whole (-1: not yet)
    int lastMs = -1;  // its body's last bytes came (-1: none)
    size_t bodyBytes = 0;
};

struct ChoiceCase
{
    const char *name;
    std::vector<Occupant> occupants;  // in the order they began; as many as the places
    int closed;                       // the index of the one closed for a newcomer; -1: none
};

class ChoiceTest : public testing::TestWithParam<ChoiceCase>
{};

constexpr int choiceMs = 10000;
// Bodies that came from 100 ms on to just before the choice: at the pace, and far behind it.
constexpr size_t steady = 100 * 1024 * 10;
constexpr size_t trickle = 1000;
// A part of a request sent at once.
constexpr size_t burst = 60 * 1024;

TEST_P(ChoiceTest, TheOneWithTheLeastProgressGoes)
{
    const ChoiceCase &c = GetParam();
    Room room(c.occupants.size());
    // Each step at its time: the first bytes, the head whole, the body's last bytes.
    struct Step
    {
        int ms;
        size_t index;
        int kind;
    };
    std::vector<Step> steps;
    for (size_t i = 0; i < c.occupants.size(); ++i) {
        steps.push_back({c.occupants[i].beganMs, i, 0});
        if (c.occupants[i].headMs >= 0)
            steps.push_back({c.occupants[i].headMs, i, 1});
        if (c.occupants[i].lastMs >= 0)
            steps.push_back({c.occupants[i].lastMs, i, 2});
    }
    std::stable_sort(steps.begin(), steps.end(), [](const Step &a, const Step &b) { return a.ms < b.ms; });
    for (const Step &step : steps) {
        room.setTime(std::chrono::milliseconds(step.ms));
        UnfinishedRequests::Place &place = room.place(step.index);
        const bool held = step.kind == 0 ? room.requests().hold(place, 40, 0)
                          : step.kind == 1
                              ? room.requests().hold(place, headBytes, headBytes)
                              : room.requests().hold(place, headBytes + c.occupants[step.index].bodyBytes, headBytes);
        ASSERT_TRUE(held) << "occupant " << step.index;
    }
    ASSERT_TRUE(room.closed.empty());

    room.setTime(std::chrono::milliseconds(choiceMs));
    const size_t newcomer = c.occupants.size();
    const bool placed = room.requests().hold(room.place(newcomer), 40, 0);
    EXPECT_EQ(placed, c.closed >= 0);
    if (c.closed < 0) {
        EXPECT_TRUE(room.closed.empty());
        EXPECT_EQ(room.requests().held(), c.occupants.size());
        return;
    }
    ASSERT_EQ(room.closed, std::vector<size_t>{size_t(c.closed)});
    EXPECT_TRUE(room.requests().isClosing(room.place(size_t(c.closed))));
    // The one chosen finds no place any more; it closes and its place goes.
    EXPECT_FALSE(room.requests().hold(room.place(size_t(c.closed)), 100, 0));
    EXPECT_EQ(room.requests().held(), c.occupants.size() + 1);
    room.requests().release(room.place(size_t(c.closed)));
    EXPECT_EQ(room.requests().held(), c.occupants.size());
}

INSTANTIATE_TEST_SUITE_P(
    Places, ChoiceTest,
    testing::Values(
        ChoiceCase{"AHeadPastItsAllowanceBeforeABodyBehind",
                   {{0, 100, 9900, trickle}, {1000, 1100, 9900, steady}, {7000}, {9000}},
                   2},
        ChoiceCase{"ABodyBehindThePaceBeforeAHeadWithinItsAllowance",
                   {{0, 100, 9900, steady}, {500, 600, 9900, trickle}, {9000}},
                   1},
        ChoiceCase{"ABodyThatStoppedComingBeforeAHeadWithinItsAllowance",
                   {{0, 100, 9900, steady}, {500, 600, 7900, steady}, {9000}},
                   1},
        ChoiceCase{"TheHeadBegunFirstWhenNoneIsLate", {{0, 100, 9900, steady}, {8500}, {9000}, {9500}}, 1},
        ChoiceCase{"AHeadBeforeABodyThatCameAtOnce", {{0, 100, 9900, steady}, {9000, 9000, 9000, burst}, {9500}}, 2},
        ChoiceCase{"TheBodyBegunFirstOfThoseThatCameAtOnce",
                   {{8500, 8500, 8500, burst}, {9000, 9000, 9000, burst}, {9500, 9500, 9500, burst}},
                   0},
        ChoiceCase{"NoneWhenEveryBodyKeepsComing",
                   {{0, 100, 9900, steady}, {2000, 2100, 9950, steady}, {9000, 9000, 9800, 100 * 1024}},
                   -1}),
    testsupport::CaseName());

TEST(UnfinishedRequests, OneThatCannotBeClosedFromWhereTheChoiceIsMadeIsPassedOver)
{
    Room room(2);
    room.requests().hold(room.place(0), 40, 0);
    room.advance(10ms);
    room.requests().hold(room.place(1), 40, 0);
    room.waitingNot = {0};
    room.advance(10ms);
    EXPECT_TRUE(room.requests().hold(room.place(2), 40, 0));
    EXPECT_EQ(room.closed, std::vector<size_t>{1});
    EXPECT_FALSE(room.requests().isClosing(room.place(0)));
    EXPECT_TRUE(room.requests().isClosing(room.place(1)));
    // The one on its way to be closed leaves its place to the newcomer already: another can only
    // come by closing the one that could not be closed before.
    room.waitingNot.clear();
    EXPECT_TRUE(room.requests().hold(room.place(3), 40, 0));
    EXPECT_EQ(room.closed, (std::vector<size_t>{1, 0}));
}

TEST(UnfinishedRequests, AnUploadAtASteadyPaceKeepsItsPlaceThroughAReconnectingFlood)
{
    // Eight places; a flood of heads of 40 bytes that never end, two a millisecond, each one
    // back as soon as it is closed; beside it an upload of 100 KB a second, for twenty seconds.
    constexpr size_t cap = 8;
    Room room(cap);
    constexpr size_t upload = 0;
    ASSERT_TRUE(room.requests().hold(room.place(upload), headBytes + 1000, headBytes));
    size_t sent = 1000;
    size_t next = 1;
    size_t closedSeen = 0;
    size_t refused = 0;
    for (int ms = 1; ms <= 20000; ++ms) {
        room.advance(1ms);
        // Those closed leave.
        for (; closedSeen < room.closed.size(); ++closedSeen)
            room.requests().release(room.place(room.closed[closedSeen]));
        for (int i = 0; i < 2; ++i) {
            if (!room.requests().hold(room.place(next), 40, 0))
                ++refused;
            ++next;
        }
        if (ms % 10 == 0) {
            sent += 1000;
            ASSERT_TRUE(room.requests().hold(room.place(upload), headBytes + sent, headBytes)) << "at " << ms << " ms";
        }
        ASSERT_LE(room.requests().held(), cap + 2);
    }
    EXPECT_EQ(std::count(room.closed.cbegin(), room.closed.cend(), upload), 0);
    EXPECT_GT(room.closed.size(), size_t(39000));
    EXPECT_EQ(refused, 0u);
}

TEST(UnfinishedRequests, AnUploadThatStopsComingGivesItsPlaceAfterTheAllowance)
{
    Room room(2);
    // An upload at 100 KB a second for three seconds, then nothing.
    size_t sent = 0;
    ASSERT_TRUE(room.requests().hold(room.place(0), headBytes, headBytes));
    for (int ms = 100; ms <= 3000; ms += 100) {
        room.setTime(std::chrono::milliseconds(ms));
        sent += 10 * 1024;
        ASSERT_TRUE(room.requests().hold(room.place(0), headBytes + sent, headBytes));
    }
    room.setTime(4500ms);
    ASSERT_TRUE(room.requests().hold(room.place(1), 40, 0));
    // Still within the allowance since its last bytes: the head goes.
    room.setTime(4900ms);
    EXPECT_TRUE(room.requests().hold(room.place(2), 40, 0));
    EXPECT_EQ(room.closed, std::vector<size_t>{1});
    room.requests().release(room.place(1));
    // Past it, the upload goes before the head begun since.
    room.setTime(5100ms);
    EXPECT_TRUE(room.requests().hold(room.place(3), 40, 0));
    EXPECT_EQ(room.closed, (std::vector<size_t>{1, 0}));
}

}  // namespace
