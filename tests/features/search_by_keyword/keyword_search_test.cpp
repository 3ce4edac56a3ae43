// The keyword search against the local back-end: the keyword's encoding, the search itself
// (accents and case ignored, both filters), overlapping searches and the screen's triggers.
#include "backend/data/question_bank.h"
#include "features/search_by_keyword/search_by_keyword_feature.h"
#include "backend/routes/session_routes.h"
#include "backend/state/keyword_search_state.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "features/search_by_keyword/controllers/search_by_keyword_controller.h"
#include "features/search_by_keyword/services/search_by_keyword_service.h"
#include "features/search_by_keyword/views/search_by_keyword_view_state.h"
#include "support/backend_fixture.h"
#include "support/manual_clock.h"
#include "support/signed_in_services.h"
#include "support/test_support.h"

#include <optional>

using namespace std::chrono_literals;

namespace {

const QString demoEmail = QString::fromLatin1(sample::demoEmail);

class KeywordSearchTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // The signed-in services exist before the feature registers and signs in, and the
        // controller is made last.
        services.emplace();
        searchByKeywordFeature.registerServices();
        services->signIn(backend(), demoEmail);
        controller = std::make_unique<SearchByKeywordController>();
    }

    void TearDown() override
    {
        // Teardown runs in reverse: controller, then signed-in services, then the back-end.
        controller.reset();
        services.reset();
        BackendTest::TearDown();
    }

    // Only requests whose path is exactly /v1/questions count; the targets keep the query so
    // encoding and filters can be compared.
    QStringList searchTargets() const
    {
        QStringList targets;
        for (const LoggedRequest &request : backend().requests()) {
            if (request.path() == "/v1/questions")
                targets.append(QString::fromStdString(request.target));
        }
        return targets;
    }

    QList<qint64> resultIds() const
    {
        QList<qint64> ids;
        for (const QuestionModel &question : controller->questions()->records())
            ids.append(question.id());
        return ids;
    }

    // Runs one search to completion and returns the ids in the controller's list order.
    QList<qint64> search(const QString &keyword, bool hasNotes = false, bool isHidden = false)
    {
        testsupport::runTask(controller->getQuestions(keyword, hasNotes, isHidden));
        return resultIds();
    }

    std::optional<testsupport::SignedInServices> services;
    std::unique_ptr<SearchByKeywordController> controller;
};

// One encoding row: a name that becomes the test's suffix, the keyword, both flags, and the exact
// target the back-end must log.
struct EncodingCase
{
    const char *name;
    QString keyword;
    bool hasNotes;
    bool isHidden;
    const char *target;
};

class KeywordEncodingTest : public KeywordSearchTest, public ::testing::WithParamInterface<EncodingCase>
{};

TEST_P(KeywordEncodingTest, TheKeywordReachesTheBackEndWholeAsTheValueOfFilter)
{
    const EncodingCase &c = GetParam();
    search(c.keyword, c.hasNotes, c.isHidden);
    EXPECT_EQ(searchTargets(), QStringList{QString::fromUtf8(c.target)});
}

// The keyword is percent-encoded as UTF-8. Blanks and reserved characters such as + & = # % are
// escaped, while the unreserved - . _ ~ stay. Blanks are not trimmed, and each flag is appended
// only when true, hasNotes before isHidden.
INSTANTIATE_TEST_SUITE_P(
    Keywords, KeywordEncodingTest,
    ::testing::Values(
        EncodingCase{"plus", u"a+b"_qs, false, false, "/v1/questions?filter=a%2Bb"},
        EncodingCase{"ampersandAndBlank", u"ECG & QRS"_qs, false, false, "/v1/questions?filter=ECG%20%26%20QRS"},
        EncodingCase{"equalsHashPercent", u"x=1#2%"_qs, false, false, "/v1/questions?filter=x%3D1%232%25"},
        EncodingCase{"unreservedKept", u"a-b.c_d~e"_qs, false, false, "/v1/questions?filter=a-b.c_d~e"},
        EncodingCase{"accentsAsUtf8", u"fièvre"_qs, false, false, "/v1/questions?filter=fi%C3%A8vre"},
        EncodingCase{"threeBlanksUntrimmed", u"   "_qs, false, false, "/v1/questions?filter=%20%20%20"},
        EncodingCase{"notesFilter", u"foie"_qs, true, false, "/v1/questions?filter=foie&hasNotes=true"},
        EncodingCase{"hiddenFilter", u"foie"_qs, false, true, "/v1/questions?filter=foie&isHidden=true"},
        EncodingCase{"bothFilters", u"foie"_qs, true, true, "/v1/questions?filter=foie&hasNotes=true&isHidden=true"}),
    [](const ::testing::TestParamInfo<EncodingCase> &info) { return std::string(info.param.name); });

TEST_F(KeywordSearchTest, TheSearchIgnoresCaseAndAccentsOverTextsAndPropositions)
{
    // This keyword must match sample questions, so the comparisons below are not between empty
    // lists.
    const QList<qint64> plain = search(u"insuffisance cardiaque"_qs);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(search(u"INSUFFISANCE CARDIAQUE"_qs), plain);
    // Accents on the keyword are ignored too, so î and â match i and a.
    EXPECT_EQ(search(u"insuffîsance cârdiaque"_qs), plain);

    // Every result holds the keyword in its text or a proposition.
    for (const QuestionModel &question : controller->questions()->records()) {
        QString all = question.text();
        for (const auto &p : {question.propositionA(), question.propositionB(), question.propositionC(),
                              question.propositionD(), question.propositionE()})
            all += u'\n' + p.value_or(QString());
        // searchForm folds case and accents of the text and propositions joined by newlines, so
        // the keyword must occur inside one of them.
        EXPECT_TRUE(keywordsearch::searchForm(all).contains(u"insuffisance cardiaque"_qs)) << question.id();
    }
    EXPECT_TRUE(search(u"zzzqqq"_qs).isEmpty());
    EXPECT_FALSE(controller->isKeywordTooShort());
}

TEST_F(KeywordSearchTest, TheFiltersNarrowToNotedAndToHiddenQuestions)
{
    // At least four results are needed to give all[0] to all[3] each its own mix of note, photo
    // and hidden flag.
    const QList<qint64> all = search(u"cardiaque"_qs);
    ASSERT_GE(all.size(), 4);
    sessionroutes::setNote(backend(), demoEmail, all[0], u"à revoir"_qs);
    sessionroutes::setNote(backend(), demoEmail, all[1], u"piège"_qs);
    sessionroutes::setHidden(backend(), demoEmail, all[1]);
    sessionroutes::setHidden(backend(), demoEmail, all[2]);
    // A note of photos alone, and a photo beside a note text.
    questiontools::addPhoto(backend(), demoEmail, all[3], questiontools::samplePhoto(40, 30, 1));
    questiontools::addPhoto(backend(), demoEmail, all[0], questiontools::samplePhoto(40, 30, 2));

    // all[0] has a note and a photo, all[1] a note and the hidden flag, all[2] only the flag,
    // all[3] only a photo. So notes give 0, 1, 3, hidden gives 1, 2, and both give 1.
    EXPECT_EQ(search(u"cardiaque"_qs, true, false), (QList<qint64>{all[0], all[1], all[3]}));
    EXPECT_EQ(search(u"cardiaque"_qs, false, true), (QList<qint64>{all[1], all[2]}));
    EXPECT_EQ(search(u"cardiaque"_qs, true, true), QList<qint64>{all[1]});
    EXPECT_EQ(search(u"cardiaque"_qs), all) << "without a filter hidden questions are found too";
}

TEST_F(KeywordSearchTest, AKeywordUnderThreeCharactersSendsNothing)
{
    search(u"cardiaque"_qs);
    // One real search runs first; clearing the log then leaves only requests the short keywords
    // might send.
    backend().clearRequests();
    for (const QString &keyword : {u""_qs, u"c"_qs, u"ca"_qs}) {
        search(keyword);
        // Keywords of 0, 1 and 2 characters set the too-short flag without ever going busy.
        EXPECT_TRUE(controller->isKeywordTooShort()) << keyword.toStdString();
        EXPECT_FALSE(controller->isBusy());
    }
    EXPECT_TRUE(searchTargets().isEmpty());
}

TEST_F(KeywordSearchTest, OnlyTheLatestSearchIsShown)
{
    // The first search's answer is held until the faults are cleared.
    Fault held;
    // An hour is far beyond the test, so the answer comes only when clearFaults releases it. times
    // = 1 lets the later asthme search through unheld.
    held.delay = 1h;
    held.times = 1;
    backend().setFault("GET", "/questions", held);

    bool firstDone = false;
    // Marks done once its search returns, so the test can see when the held search finishes.
    auto first = [](SearchByKeywordController *c, bool &done) -> QCoro::Task<void> {
        co_await c->getQuestions(u"cardiaque"_qs, false, false);
        done = true;
    };
    // Started but not awaited; the waitFor ensures its request reached the back-end before the
    // next search.
    QCoro::Task<void> pending = first(controller.get(), firstDone);
    ASSERT_TRUE(testsupport::waitFor([&] { return searchTargets().size() == 1; }));
    const QList<qint64> latest = search(u"asthme"_qs);
    ASSERT_FALSE(latest.isEmpty());
    EXPECT_FALSE(firstDone);
    // Releasing the held answer makes the stale search finish after the latest one.
    backend().clearFaults();
    ASSERT_TRUE(testsupport::waitFor([&] { return firstDone; }));
    EXPECT_EQ(resultIds(), latest) << "the superseded answer replaced the results";

    // A superseded search does not end the busy state of the latest one either.
    backend().setFault("GET", "/questions", held);
    bool secondDone = false;
    QCoro::Task<void> later = first(controller.get(), secondDone);
    // Three requests so far: the first held one, asthme, and this newly held one.
    ASSERT_TRUE(testsupport::waitFor([&] { return searchTargets().size() == 3; }));
    auto shortOne = [](SearchByKeywordController *c) -> QCoro::Task<void> {
        co_await c->getQuestions(u"xy"_qs, false, false);
    };
    // xy is too short, so it returns at once with the flag set and nothing sent.
    testsupport::runTask(shortOne(controller.get()));
    EXPECT_TRUE(controller->isKeywordTooShort());
    backend().clearFaults();
    ASSERT_TRUE(testsupport::waitFor([&] { return secondDone; }));
    // The held search ending later must not reset the too-short flag of the newer keyword.
    EXPECT_TRUE(controller->isKeywordTooShort());
}

TEST_F(KeywordSearchTest, AFailureOfTheLatestSearchReachesTheScreen)
{
    // A 500 with an error key makes the search throw Failure; busy still ends and the list stays
    // empty.
    backend().setFault("GET", "/questions", Fault::errorKey(500, "internal_error"));
    EXPECT_THROW(search(u"cardiaque"_qs), Failure);
    EXPECT_FALSE(controller->isBusy());
    EXPECT_TRUE(controller->questions()->isEmpty());
}

// The screen's triggers over the real route, on a clock of the test's.
class SearchScreenTest : public KeywordSearchTest
{
protected:
    void SetUp() override
    {
        KeywordSearchTest::SetUp();
        // home sits beneath the search screen, so popping later means leaving the screen.
        services->navigation().pushNamed(u"home"_qs);
        services->navigation().pushNamed(u"searchByKeyword"_qs);
        viewState = std::make_unique<SearchByKeywordViewState>();
        // The view state drives this fixture's controller, so searchTargets and resultIds see its
        // searches.
        viewState->setController(controller.get());
    }

    void TearDown() override
    {
        viewState.reset();
        KeywordSearchTest::TearDown();
    }

    // Types the text a key at a time, 60 ms apart.
    void type(const QString &text)
    {
        QString typed;
        for (const QChar c : text) {
            typed += c;
            viewState->textChanged(typed);
            // Keys 60 ms apart never leave a 500 ms gap, so no search fires between them.
            clock.advance(60ms);
        }
    }

    // True once the searches sent so far are answered and no other has started: a search that
    // had started would still be busy, or would be in the back-end's log.
    bool searchesDone(int count)
    {
        // Pending events run first, so finished requests and fired timers settle before the check.
        testsupport::drainEvents();
        return !controller->isBusy() && searchTargets().size() == count;
    }

    bool waitForSearches(int count)
    {
        return testsupport::waitFor([&] { return searchesDone(count); });
    }

    testsupport::ManualClock clock;
    std::unique_ptr<SearchByKeywordViewState> viewState;
};

TEST_F(SearchScreenTest, TypingSearchesOnce500MsAfterTheThirdKeyAndEnterAddsNothing)
{
    // The third key was 60 ms ago; 439 more makes 499, one short of 500, and the next 1 ms fires
    // the search.
    type(u"foi"_qs);  // the third key 60 ms ago
    clock.advance(439ms);
    EXPECT_TRUE(viewState->lastSearchedKeyword().isEmpty());
    EXPECT_TRUE(searchesDone(0));
    clock.advance(1ms);
    EXPECT_EQ(viewState->lastSearchedKeyword(), u"foi"_qs);
    ASSERT_TRUE(waitForSearches(1));

    // Enter on the text already searched sends nothing, even once the debounce would have fired.
    viewState->submitted(u"foi"_qs);
    clock.advance(700ms);
    EXPECT_TRUE(searchesDone(1));

    // Enter on a new text searches at once; the pending debounced search then finds it done.
    viewState->textChanged(u"foie"_qs);
    viewState->submitted(u"foie"_qs);
    ASSERT_TRUE(waitForSearches(2));
    clock.advance(700ms);
    EXPECT_TRUE(searchesDone(2));
}

TEST_F(SearchScreenTest, TwoLettersSendNothingAndShowTheEmptySearchPicture)
{
    // The debounce still fires and records fo as last keyword, but no request goes out and the
    // screen shows the empty state with the minimum-length hint.
    type(u"fo"_qs);
    clock.advance(800ms);
    EXPECT_TRUE(searchesDone(0));
    EXPECT_TRUE(viewState->showMinLengthHint());
    EXPECT_EQ(viewState->content(), ContentState::Empty);
    EXPECT_TRUE(viewState->isKeywordTooShort());
    EXPECT_EQ(viewState->lastSearchedKeyword(), u"fo"_qs);

    // A chip with too short a text sends nothing either.
    viewState->toggleHiddenFilter();
    EXPECT_TRUE(searchesDone(0));
}

TEST_F(SearchScreenTest, LeavingBefore500MsSendsNothing)
{
    type(u"foie"_qs);
    // Popping the route before the debounce fires cancels it: nothing is sent and no keyword is
    // recorded.
    services->navigation().pop();
    clock.advance(900ms);
    EXPECT_TRUE(searchesDone(0));
    EXPECT_TRUE(viewState->lastSearchedKeyword().isEmpty());
}

TEST_F(SearchScreenTest, AChipSearchesAtOnceWithTheNewFilter)
{
    viewState->submitted(u"foie"_qs);
    ASSERT_TRUE(waitForSearches(1));
    // Each chip toggle searches again at once with the last keyword, no debounce; two toggles
    // return to the unfiltered target.
    viewState->toggleHiddenFilter();
    ASSERT_TRUE(waitForSearches(2));
    viewState->toggleHiddenFilter();
    ASSERT_TRUE(waitForSearches(3));
    EXPECT_EQ(searchTargets(), (QStringList{"/v1/questions?filter=foie", "/v1/questions?filter=foie&isHidden=true",
                                            "/v1/questions?filter=foie"}));
}

}  // namespace
