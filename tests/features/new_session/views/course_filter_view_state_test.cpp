/*
 * Tests the wizard's course-filter step against the local back-end. openStep walks through the
 * first two steps, opens this one with two heart courses, and checks that its first count arrives.
 * Changes to years, sources and the other filters ask for a count once countDelayMs has passed on
 * the test clock. Mode and display order change the filter but ask for none. Each test reads the
 * request bodies the back-end logged and compares the shown count with the back-end's own. Held
 * answers (a fault with a one-hour delay, released by clearFaults) let tests check the busy state,
 * late answers and leaving mid-request.
 */
#include "../engine/session_filter_values.h"
#include "backend/routes/session_routes.h"
#include "backend/state/sample_data.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/models/new_session_course_filter_view_arguments.h"
#include "features/new_session/engine/models/new_session_started_view_arguments.h"
#include "features/new_session/views/new_session_course_filter_view_state.h"
#include "support/test_support.h"
#include "wizard_view_state_test.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// The step opens with all six years ticked.
const QList<qint64> allYears{2019, 2020, 2021, 2022, 2023, 2024};

// Two courses, four sources with ids 1 to 4, and every year. The untick test relies on these ids.
NewSessionCourseFilterViewArguments heartCourses()
{
    return {{hypertensionCourse, heartFailureCourse},
            {{1, QStringLiteral("Faculté d'Alger")},
             {2, QStringLiteral("Faculté d'Oran")},
             {3, QStringLiteral("Faculté de Constantine")},
             {4, QStringLiteral("Faculté de Annaba")}},
            allYears};
}

class CourseFilterTest : public WizardViewStateTest
{
protected:
    // Step 3 over steps 1 and 2, as step 2 opens it, its first count answered.
    std::unique_ptr<NewSessionCourseFilterViewState> openStep()
    {
        openRoute(QStringLiteral("newSessionModuleSelect"));
        openRoute(QStringLiteral("newSessionCourseSelect"));
        openRoute(QStringLiteral("newSessionCourseFilter"), heartCourses().toVariantMap());
        // The state is built after navigation so it can read the arguments of the route now on
        // top.
        auto state = std::make_unique<NewSessionCourseFilterViewState>();
        state->setArguments(navigation().currentRouteArguments());
        // The spy is set before the count is asked for, so the first countReceived is not missed.
        QSignalSpy counted(state.get(), &NewSessionCourseFilterViewState::countReceived);
        const qsizetype requestsBefore = countRequests().size();
        state->getSessionQuestionsNumberWrapper();
        // Nothing is sent and the controller is idle right after the call; the count goes out on a
        // later turn of the event loop.
        EXPECT_EQ(countRequests().size(), requestsBefore);
        EXPECT_FALSE(controller().isBusy()) << "the first count waits for the next turn";
        EXPECT_TRUE(waitFor([&] { return counted.count() == 1; }));
        return state;
    }

    QList<QJsonObject> countRequests() const { return bodiesOf("/v1/sessions/questionsnumber"); }
    QList<QJsonObject> startRequests() const { return bodiesOf("/v1/sessions/start"); }

    // Only POST requests at the full path, "/v1" included. A body that is not a JSON object
    // becomes an empty object.
    QList<QJsonObject> bodiesOf(const std::string &path) const
    {
        QList<QJsonObject> bodies;
        for (const LoggedRequest &request : backend().requests()) {
            if (request.method == "POST" && request.path() == path)
                bodies.append(QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object());
        }
        return bodies;
    }

    // What the back-end counts for the demo user and that filter.
    int backendCount(const SessionFilter &filter) const
    {
        // The back-end's count for that filter, or -1 when it gives none.
        return sessionroutes::questionCount(backend(), QString::fromLatin1(sample::demoEmail),
                                            QJsonDocument::fromJson(filter.toJson()).object())
            .value_or(-1);
    }

    // Lets the count's delay pass and waits for the count that the last change asked for.
    void waitForCount(int requestsBefore)
    {
        // Moves the test clock forward by exactly the delay.
        clock.advance(std::chrono::milliseconds(NewSessionCourseFilterViewState::countDelayMs));
        // Both conditions are needed: a new request means the count left, and an idle controller
        // means its answer came back.
        ASSERT_TRUE(waitFor([&] { return countRequests().size() > requestsBefore && !controller().isBusy(); }));
    }
};

}  // namespace

TEST_F(CourseFilterTest, TheStepOpensWithEverythingTickedAndCountsAtOnce)
{
    const auto state = openStep();
    SessionFilter expected = everythingOf({hypertensionCourse, heartFailureCourse});
    EXPECT_EQ(state->sessionFilter(), expected);
    // Exactly one count has gone out, the one made on opening.
    ASSERT_EQ(countRequests().size(), 1);
    EXPECT_EQ(SessionFilter::fromJson(countRequests().first()), expected);
    EXPECT_EQ(state->questionsNumber(), backendCount(expected));
    EXPECT_GT(state->questionsNumber(), 0);
    EXPECT_TRUE(state->canStart());
    EXPECT_FALSE(state->showVisitedSubFilter());
}

TEST_F(CourseFilterTest, ABurstOfChangesSendsOneCountASecondAfterTheLastHoldingThemAll)
{
    const auto state = openStep();
    // Trace: the years start as 2019 to 2024. Unticking 2019 and 2024 leaves 2020 to 2023.
    // catchingUp is set false and then flipped back, so it ends as it was. Ticking 2019 again adds
    // it at the end, giving 2020, 2021, 2022, 2023, 2019.
    state->setYearSelected(2019, false);
    state->setYearSelected(2024, false);
    state->setCatchingUp(false);
    state->setCatchingUp(!state->catchingUp());  // its label tapped: back as it was
    state->setYearSelected(2019, true);          // ticked again: to the end
    state->selectSessionMode(int(SessionModeValues::revision));
    state->selectOrderOfAppearance(int(OrderOfAppearanceValues::random));

    // One millisecond short of the delay. The next 1 ms must release the single count.
    clock.advance(999ms);
    EXPECT_FALSE(controller().isBusy()) << "nothing before the delay ends";
    // Lets any answer already due arrive, so the check below would see an early request.
    ASSERT_TRUE(testsupport::waitForAnswers());
    EXPECT_EQ(countRequests().size(), 1) << "nothing before the delay ends";
    clock.advance(1ms);
    ASSERT_TRUE(waitFor([&] { return countRequests().size() == 2 && !controller().isBusy(); }));
    ASSERT_EQ(countRequests().size(), 2);
    const SessionFilter sent = SessionFilter::fromJson(countRequests().last());
    // Mode and display order ride along in the count's body even though they ask for no count
    // themselves.
    EXPECT_EQ(sent.years, (QList<qint64>{2020, 2021, 2022, 2023, 2019}));
    EXPECT_TRUE(sent.catchingUp);
    EXPECT_EQ(sent.mode, QStringLiteral("Revision"));
    EXPECT_EQ(sent.displayOrder, QStringLiteral("Aleatoire"));
    EXPECT_EQ(state->questionsNumber(), backendCount(sent));
}

TEST_F(CourseFilterTest, DisplayOrderAndModeAskForNoCount)
{
    const auto state = openStep();
    const int count = state->questionsNumber();
    state->selectOrderOfAppearance(int(OrderOfAppearanceValues::random));
    state->selectSessionMode(int(SessionModeValues::revision));
    // Well past the delay, yet only the opening count exists.
    clock.advance(std::chrono::milliseconds(NewSessionCourseFilterViewState::countDelayMs + 300));
    ASSERT_TRUE(testsupport::waitForAnswers());
    EXPECT_EQ(countRequests().size(), 1);
    EXPECT_EQ(state->questionsNumber(), count);
    EXPECT_EQ(state->sessionFilter().mode, QStringLiteral("Revision"));
}

TEST_F(CourseFilterTest, TheConsultationFilterAndItsSubFilterGiveTheWireString)
{
    const auto state = openStep();
    const auto select = [&](AdditionalFilterValues value) { state->selectAdditionalFilter(int(value)); };
    select(AdditionalFilterValues::visited);
    EXPECT_TRUE(state->showVisitedSubFilter());
    EXPECT_EQ(state->sessionFilter().additionalFilter, QStringLiteral("Deja_Consultees"));
    state->selectVisitedAditionalFilter(int(VisitedAdditionalFilterValues::wrong));
    EXPECT_EQ(state->sessionFilter().additionalFilter, QStringLiteral("Deja_Consultees_Fausses"));
    select(AdditionalFilterValues::notVisited);
    EXPECT_FALSE(state->showVisitedSubFilter());
    EXPECT_EQ(state->sessionFilter().additionalFilter, QStringLiteral("Non_Consultees"));
    select(AdditionalFilterValues::withNotes);
    EXPECT_EQ(state->sessionFilter().additionalFilter, QStringLiteral("Avec_Notes"));
    // Coming back to visited brings back the sub-filter chosen earlier, wrong.
    select(AdditionalFilterValues::visited);
    EXPECT_EQ(state->selectedVisitedAditionalFilter(), int(VisitedAdditionalFilterValues::wrong));
    EXPECT_EQ(state->sessionFilter().additionalFilter, QStringLiteral("Deja_Consultees_Fausses"));
    state->selectVisitedAditionalFilter(int(VisitedAdditionalFilterValues::correct));
    EXPECT_EQ(state->sessionFilter().additionalFilter, QStringLiteral("Deja_Consultees_Justes"));
    select(AdditionalFilterValues::all);
    EXPECT_EQ(state->sessionFilter().additionalFilter, QStringLiteral("Toutes"));

    state->selectAdditionalFilter(42);  // not a value of the enumeration
    // The out-of-range value leaves the selection at all.
    EXPECT_EQ(state->selectedAdditionalFilter(), int(AdditionalFilterValues::all));
}

TEST_F(CourseFilterTest, StartRefusesEmptyYearsThenEmptySourcesBeforeAnyRequest)
{
    const auto state = openStep();
    // Takes a member function pointer, so one loop serves both years and sources.
    const auto untickAll = [&](auto setSelected, const QList<qint64> &values) {
        for (const qint64 value : values)
            (state.get()->*setSelected)(value, false);
    };
    untickAll(&NewSessionCourseFilterViewState::setYearSelected, allYears);
    untickAll(&NewSessionCourseFilterViewState::setSourceSelected, QList<qint64>{1, 2, 3, 4});
    // Still true, because the count for the unticking has not come back yet.
    ASSERT_TRUE(state->canStart()) << "the count of the change is still to come";
    state->onPressAction();
    // Years are checked before sources.
    EXPECT_EQ(toast(), QStringLiteral("Aucune année sélectionnée"));

    state->setYearSelected(2024, true);
    state->onPressAction();
    EXPECT_EQ(toast(), QStringLiteral("Aucune source sélectionnée"));
    EXPECT_TRUE(startRequests().isEmpty());
    // Neither refusal sent a request, and the change's count is still waiting for its delay.
    EXPECT_EQ(countRequests().size(), 1);

    // With only 2024 ticked and no sources, the back-end counts 0, so Start stops taking taps.
    waitForCount(1);
    const SessionFilter sent = SessionFilter::fromJson(countRequests().last());
    EXPECT_EQ(sent.years, QList<qint64>{2024});
    EXPECT_TRUE(sent.sources.isEmpty());
    EXPECT_EQ(state->questionsNumber(), 0);
    EXPECT_FALSE(state->canStart());
}

TEST_F(CourseFilterTest, AStartOpensThePlayerInPlaceOfTheWholeWizard)
{
    const auto state = openStep();
    state->selectSessionMode(int(SessionModeValues::revision));
    state->onPressAction();
    // Right after the tap the step is busy and takes no more taps.
    EXPECT_TRUE(state->busy());
    EXPECT_FALSE(state->canStart());
    state->onPressAction();  // a second tap while the start runs
    ASSERT_TRUE(waitFor([&] { return navigation().currentRouteName() == QStringLiteral("newSessionStarted"); }));

    // The second tap started nothing, so there is one start request.
    EXPECT_EQ(startRequests().size(), 1);
    // The player replaces every wizard step and sits directly on home.
    EXPECT_EQ(navigation().routeNames(), (QStringList{QStringLiteral("home"), QStringLiteral("newSessionStarted")}));
    const auto arguments = NewSessionStartedViewArguments::fromVariantMap(navigation().currentRouteArguments());
    const std::optional<BackendSession> session = sessionroutes::session(backend(), arguments.sessionId);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->mode, QStringLiteral("Revision"));
    EXPECT_EQ(arguments, (NewSessionStartedViewArguments{arguments.sessionId, false, 0, false}));
}

TEST_F(CourseFilterTest, StartIsGreenWhileTheCountIsAboveZeroAndTakesATapOnlyWhileNothingRuns)
{
    const auto state = openStep();
    struct Row
    {
        int count;
        bool busy;  // a count on its way
        bool green;
        bool takesTaps;
    };
    // Start is green whenever the count is above 0. It takes a tap only when the count is above 0
    // and no count is on its way.
    const Row rows[] = {
        {5, false, true, true},
        {5, true, true, false},
        {0, false, false, false},
        {0, true, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "count " << row.count << (row.busy ? ", busy" : ", idle"));
        // The next count is answered once with a bare number, so its value is set by the row.
        backend().setFault("POST", "/sessions/questionsnumber",
                           Fault{.status = 200, .body = std::to_string(row.count), .times = 1});
        // Toggling yearExam is a change that asks for a count.
        state->setYearExam(!state->yearExam());
        waitForCount(int(countRequests().size()));
        ASSERT_EQ(state->questionsNumber(), row.count);

        // Set after the count arrives, so it only sees colour changes caused by the busy state.
        QSignalSpy colourChanges(state.get(), &NewSessionCourseFilterViewState::hasQuestionsChanged);
        if (row.busy) {
            // The next count is held until the faults are cleared.
            backend().setFault("POST", "/sessions/questionsnumber", Fault{.delay = 1h, .times = 1});
            state->setYearExam(!state->yearExam());
            clock.advance(std::chrono::milliseconds(NewSessionCourseFilterViewState::countDelayMs));
            ASSERT_TRUE(waitFor([&] { return state->busy(); }));
        }
        EXPECT_EQ(state->hasQuestions(), row.green);
        EXPECT_EQ(state->canStart(), row.takesTaps);
        EXPECT_EQ(colourChanges.count(), 0) << "the colour follows the count alone";

        // Tapped only where a tap must not be taken. Any start it caused would show in
        // startRequests below.
        if (!row.takesTaps)
            state->onPressAction();
        backend().clearFaults();
        ASSERT_TRUE(testsupport::waitForAnswers());
        EXPECT_FALSE(state->busy());
        EXPECT_TRUE(startRequests().isEmpty()) << "a tap not taken starts nothing";
    }
}

TEST_F(CourseFilterTest, AFailedCountOrStartShowsItsMessageAndKeepsTheStep)
{
    const auto state = openStep();
    const int count = state->questionsNumber();
    // The 500 applies once only, so later counts go through.
    backend().setFault("POST", "/sessions/questionsnumber", Fault{.status = 500, .times = 1});
    state->setYearExam(false);
    waitForCount(1);
    EXPECT_EQ(toast(), QStringLiteral("Une erreur est survenue"));
    // The failed count leaves the earlier count and Start as they were.
    EXPECT_EQ(state->questionsNumber(), count);
    EXPECT_TRUE(state->canStart());

    backend().setFault("POST", "/sessions/start", Fault::errorKey(404, "not_found"));
    state->onPressAction();
    // A 404 "not_found" on start gives its own message, not the generic one.
    ASSERT_TRUE(waitFor([&] { return toast() == QStringLiteral("Aucune question trouvée pour ce filtre"); }));
    EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("newSessionCourseFilter"));
    // The step and its filter survive the failure.
    EXPECT_FALSE(state->yearExam());
    EXPECT_TRUE(waitFor([&] { return state->canStart(); }));
}

TEST_F(CourseFilterTest, ASignInExpiryShowsNoToast)
{
    const auto state = openStep();
    backend().setFault("POST", "/sessions/start", Fault::errorKey(401, "invalid_token"));
    state->onPressAction();
    // Waiting for an idle controller means the start's whole path has run before the toast is
    // checked.
    ASSERT_TRUE(waitFor([&] { return unauthorizedUser().dialogs == 1 && !controller().isBusy(); }));
    EXPECT_EQ(toast(), QString());
}

TEST_F(CourseFilterTest, AnOlderCountAnsweredLateNeverReplacesTheNewerOne)
{
    const auto state = openStep();
    // The older count's answer is held until the faults are cleared.
    backend().setFault("POST", "/sessions/questionsnumber", Fault{.delay = 1h, .times = 1});
    state->setYearSelected(2024, false);
    clock.advance(std::chrono::milliseconds(NewSessionCourseFilterViewState::countDelayMs));
    ASSERT_TRUE(waitFor([&] { return countRequests().size() == 2; }));
    state->setYearSelected(2023, false);
    clock.advance(std::chrono::milliseconds(NewSessionCourseFilterViewState::countDelayMs));
    ASSERT_TRUE(waitFor([&] { return countRequests().size() == 3; }));
    const SessionFilter newest = SessionFilter::fromJson(countRequests().last());
    EXPECT_EQ(newest.years, (QList<qint64>{2019, 2020, 2021, 2022}));
    // The two counts must differ, or the test could not tell which answer was kept.
    ASSERT_NE(backendCount(newest), backendCount(SessionFilter::fromJson(countRequests().at(1))));
    ASSERT_TRUE(waitFor([&] { return state->questionsNumber() == backendCount(newest); })) << "the newer count";
    backend().clearFaults();
    // The held answer arrives last and must not overwrite the newer count.
    ASSERT_TRUE(testsupport::waitForAnswers()) << "the late answer came";
    EXPECT_FALSE(controller().isBusy());
    EXPECT_EQ(state->questionsNumber(), backendCount(newest));
}

TEST_F(CourseFilterTest, LeavingWhileTheStartRunsOpensNoPlayerAndShowsNoToast)
{
    const auto state = openStep();
    backend().setFault("POST", "/sessions/start", Fault{.delay = 1h});  // held until cleared
    state->onPressAction();
    // Leaves the step while the start is held.
    state->previous();
    ASSERT_TRUE(waitFor([&] { return startRequests().size() == 1; }));
    backend().clearFaults();
    ASSERT_TRUE(waitFor([&] { return !controller().isBusy(); }));
    ASSERT_TRUE(testsupport::waitForAnswers());
    // Back on step two: no player opened.
    EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("newSessionCourseSelect"));
    EXPECT_EQ(startRequests().size(), 1);
    EXPECT_EQ(toast(), QString());

    // Nor does a count that was still waiting for its delay.
    const auto again = openStep();
    // A change followed by home before the delay ends.
    again->setYearExam(false);
    again->home();
    clock.advance(std::chrono::milliseconds(NewSessionCourseFilterViewState::countDelayMs + 300));
    ASSERT_TRUE(testsupport::waitForAnswers());
    // Only the two counts made by the two openSteps exist, so the pending count was never sent.
    EXPECT_EQ(countRequests().size(), 2);
    EXPECT_EQ(navigation().routeNames(), QStringList{QStringLiteral("home")});
}
