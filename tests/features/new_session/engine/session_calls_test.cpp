/*
 * Tests the new-session service and controller against the test back-end of NewSessionBackendTest,
 * running each session call to completion with runTask and comparing its result or Failure. The
 * back-end's setFault and clearFaults let a test break, delay or hold one route's answer. Its
 * request log (requests, clearRequests, requestCount) shows what was actually sent. Filter tests
 * start from everythingOf and change one field at a time, so partial counts can be checked against
 * the total by summing. Tests that hold an answer with a one-hour delay rely on clearFaults, or on
 * the client hanging up, to release it.
 */
#include "backend/routes/session_routes.h"
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/engine/services/new_session_service.h"
#include "core/network/api_client.h"
#include "core/network/api_path.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/utils/json.h"
#include "session_filter_values.h"
#include "session_test_environment.h"
#include "support/manual_clock.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

using namespace std::chrono_literals;
using network::ApiCall;
using network::ApiPath;
using testsupport::runTask;

namespace {

// Expected failures, compared with == against what outcomeOf reports, so their messages must match
// the service's wording exactly.
const Failure noConnection{QStringLiteral("Veuillez vérifier votre connexion internet")};
const Failure generic{QStringLiteral("Une erreur est survenue")};
const Failure noQuestionFound{QStringLiteral("Aucune question trouvée pour ce filtre")};

class SessionCallsTest : public NewSessionBackendTest
{
protected:
    // Starts a session over everything in the heart-failure course and returns its id, for tests
    // that need a session that already exists.
    qint64 startedSession() { return runTask(service().startSession(everythingOf({heartFailureCourse}))); }
    // Runs the count call for the filter to completion and returns the number the back-end
    // answered.
    int count(const SessionFilter &filter) { return runTask(service().getSessionQuestionsNumber(filter)); }
};

}  // namespace

TEST_F(SessionCallsTest, EachCallTurnsEachKindOfFailedAnswerIntoItsFailure)
{
    // A real session is started first so that routes with {id} in their path reach a session that
    // exists.
    const qint64 session = startedSession();
    const SessionFilter filter = everythingOf({heartFailureCourse});
    // Each entry pairs a route pattern, as setFault matches it, with the call under test and a
    // body shaped unlike what that call reads, such as a fractional count "12.5" or a quoted id
    // for the start. The start entry also names noQuestionFound as the failure its body must map
    // to.
    const FaultedCall calls[] = {
        {"GET", "/data", [&] { runTask(service().getModulesAndSourcesFromServer()); }, R"({"modules":[]})"},
        {"POST", "/sessions/questionsnumber", [&] { count(filter); }, "12.5"},
        {"POST", "/sessions/start", [&] { runTask(service().startSession(filter)); }, R"("12")", noQuestionFound},
        {"GET", "/sessions/{id}/questions", [&] { runTask(service().getSessionQuestions(session)); }, R"({"id":1})"},
        {"PUT", "/sessions/{id}/answers/{readingTotal}",
         [&] {
             // Answers are {question id, verdict, duration} triples, and the reading total of 0
             // fills the {readingTotal} path segment.
             runTask(service().submitAnswers(session, {{1001, "Juste", 3}}, 0));
         },
         nullptr},
        {"POST", "/sessions/{id}/terminate", [&] { runTask(service().terminateSession(session)); },
         R"({"id":1,"questionsNumber":1,"questionsNotAnswered":0,"correctAnswers":1,"wrongAnswers":0,"note":100,)"
         R"("mention":"Excellent","module":null,"state":"Terminee","mode":"Classique","start":"a","end":"b",)"
         R"("duration":3,"durationOnQuestion":3})"},
        {"GET", "/token/istokenalive", [&] { runTask(service().checkAuthentication()); }, nullptr},
    };
    // The same loop applies to all seven routes. After the checks, each call must still succeed
    // once expectEachFaultMapped has run.
    for (const FaultedCall &call : calls) {
        // Tags any failing expectation with the route, so a broken entry can be told apart from
        // the others.
        SCOPED_TRACE(call.path);
        expectEachFaultMapped(call);
        // The call itself works once the faults are gone.
        EXPECT_EQ(outcomeOf(call.run), std::nullopt);
    }
}

TEST_F(SessionCallsTest, TheReadingTotalTravelsWholePast32Bits)
{
    const qint64 session = startedSession();
    // The answer route is made to reply 200 with true, so only the path of the request matters
    // here.
    backend().setFault("PUT", "/sessions/{id}/answers/{readingTotal}", Fault{.status = 200, .body = "true"});
    backend().clearRequests();
    // 3000000000 is above the 32-bit signed maximum of 2147483647, so any narrowing on the way
    // would show up as a different number in the path.
    EXPECT_TRUE(runTask(service().submitAnswers(session, {{1001, "Juste", 3}}, 3000000000LL)));
    const std::vector<LoggedRequest> requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    // The logged path carries the /v1 prefix and the reading total digit for digit.
    EXPECT_EQ(requests[0].path(), QStringLiteral("/v1/sessions/%1/answers/3000000000").arg(session).toStdString());
}

TEST_F(SessionCallsTest, ACallWithoutAnAnswerInTimeFailsAsALostConnection)
{
    // Time moves only when the test advances this clock, so the timeout fires exactly at the
    // advance below.
    testsupport::ManualClock clock;
    // With a delay setting of 1, the call is still pending at 999 ms and fails at 1000 ms, which
    // shows the setting is in seconds.
    appConstants().setNetworkCallDelay(1);
    backend().setFault("POST", "/sessions/questionsnumber", Fault{.delay = 1h});  // cut short when the client hangs up
    QCoro::Task<int> counting = service().getSessionQuestionsNumber(everythingOf({heartFailureCourse}));
    // Waits until the request has reached the back-end, so the clock starts counting with the call
    // already in flight.
    ASSERT_TRUE(testsupport::waitFor([this] { return requestCount("POST", "/sessions/questionsnumber") == 1; }));
    clock.advance(999ms);
    EXPECT_FALSE(counting.isReady());
    clock.advance(1ms);
    // A timeout surfaces as the same failure as having no connection at all.
    EXPECT_EQ(outcomeOf([&] { runTask(std::move(counting)); }), noConnection);
}

TEST_F(SessionCallsTest, CountAndStartSendTheNineKeysInOrder)
{
    // The courses are given as 102 then 101, and the body must keep that order.
    SessionFilter filter = everythingOf({hypertensionCourse, heartFailureCourse});
    filter.additionalFilter = QStringLiteral("Deja_Consultees_Fausses");
    filter.mode = QStringLiteral("Revision");
    backend().clearRequests();
    count(filter);
    const std::vector<LoggedRequest> requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    // The expected body is compared as an exact string, so key order, spacing and value formatting
    // all count: years and sources as arrays, booleans as literals.
    EXPECT_EQ(requests[0].body,
              R"({"courses":[102,101],"years":[2019,2020,2021,2022,2023,2024],"sources":[1,2,3,4],)"
              R"("yearExam":true,"catchingUp":true,"addCasCliniques":true,)"
              R"("additionalFilter":"Deja_Consultees_Fausses","mode":"Revision","displayOrder":"PlusRecent"})");
    // The JSON body is declared with an explicit UTF-8 charset.
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8");
}

TEST_F(SessionCallsTest, TheCountAppliesEveryPartOfTheFilter)
{
    const SessionFilter all = everythingOf({heartFailureCourse});
    const int total = count(all);
    ASSERT_GT(total, 0);

    // Exam kinds, years and sources each split the questions without overlap.
    SessionFilter part = all;
    // With catch-up off only year exams remain, and with year exams off only catch-up remains. The
    // two halves must add up to the total, and turning both off must leave zero.
    part.catchingUp = false;
    const int yearExamOnly = count(part);
    part.catchingUp = true;
    part.yearExam = false;
    EXPECT_GT(yearExamOnly, 0);
    EXPECT_EQ(yearExamOnly + count(part), total);
    part.catchingUp = false;
    EXPECT_EQ(count(part), 0);

    int sum = 0;
    // Counting one year at a time must add up to the total, so no question is counted under two
    // years and none falls outside the listed years. The sources loop below checks the same thing.
    for (const qint64 year : all.years) {
        part = all;
        part.years = {year};
        sum += count(part);
    }
    EXPECT_EQ(sum, total);
    sum = 0;
    for (const qint64 source : all.sources) {
        part = all;
        part.sources = {source};
        sum += count(part);
    }
    EXPECT_EQ(sum, total);

    // Empty lists match nothing; the start then refuses.
    for (auto emptied : {&SessionFilter::courses, &SessionFilter::years, &SessionFilter::sources}) {
        part = all;
        (part.*emptied).clear();
        EXPECT_EQ(count(part), 0);
        // With an emptied list, the start is refused with noQuestionFound rather than creating an
        // empty session.
        EXPECT_EQ(outcomeOf([&] { runTask(service().startSession(part)); }), noQuestionFound);
    }

    // Courses add up.
    EXPECT_EQ(count(everythingOf({heartFailureCourse, hypertensionCourse})),
              total + count(everythingOf({hypertensionCourse})));
}

TEST_F(SessionCallsTest, ClinicalCasesComeWholeTextPageFirstAndOnlyWhenAsked)
{
    SessionFilter filter = everythingOf({heartFailureCourse});
    const qint64 id = runTask(service().startSession(filter));
    const SessionQuestionsResultModel withCases = runTask(service().getSessionQuestions(id));
    int caseQuestions = 0;
    // A TextCasClinique page must be followed directly by its casCliniqueTotalQuestion questions,
    // with the same case id and orders 1 to n. For example, a text page at index 4 with 3
    // questions needs indexes 5, 6 and 7 with orders 1, 2 and 3.
    for (qsizetype i = 0; i < withCases.questions.size(); ++i) {
        const QuestionModel &q = withCases.questions[i];
        if (q.type() == QStringLiteral("TextCasClinique")) {
            // Checks the bounds before indexing, so a case cut short at the end of the list fails
            // the test instead of reading past the end.
            ASSERT_LT(i + q.casCliniqueTotalQuestion(), withCases.questions.size());
            for (int k = 1; k <= q.casCliniqueTotalQuestion(); ++k) {
                const QuestionModel &next = withCases.questions[i + k];
                EXPECT_EQ(next.casCliniqueId(), q.casCliniqueId());
                EXPECT_EQ(next.orderCasClinique(), k);
            }
        } else if (q.isCasClinique()) {
            ++caseQuestions;
        }
    }
    EXPECT_GT(caseQuestions, 0);

    // Turning clinical cases off must remove exactly the counted case questions from the count.
    filter.addCasCliniques = false;
    EXPECT_EQ(count(filter) + caseQuestions, count(everythingOf({heartFailureCourse})));
}

TEST_F(SessionCallsTest, MostRecentFirstOrRandomOrderOfTheSameQuestions)
{
    SessionFilter filter = everythingOf({hypertensionCourse});
    const SessionQuestionsResultModel recent = runTask(
        service().getSessionQuestions(runTask(service().startSession(filter))));
    // The same filter is started again, now in Aleatoire order, to get a second session over the
    // same questions.
    filter.displayOrder = QStringLiteral("Aleatoire");
    const SessionQuestionsResultModel random = runTask(
        service().getSessionQuestions(runTask(service().startSession(filter))));

    QList<qint64> recentIds;
    QList<qint64> randomIds;
    // PlusRecent order means the years never increase from one question to the next.
    for (qsizetype i = 0; i < recent.questions.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(recent.questions[i - 1].year(), recent.questions[i].year());
        }
        recentIds.append(recent.questions[i].id());
    }
    for (const QuestionModel &q : random.questions)
        randomIds.append(q.id());
    // The random order must differ from the recent one, while sorting both lists shows they hold
    // the same ids.
    EXPECT_NE(randomIds, recentIds);
    std::sort(recentIds.begin(), recentIds.end());
    std::sort(randomIds.begin(), randomIds.end());
    EXPECT_EQ(randomIds, recentIds);
    EXPECT_EQ(recent.sessionMode, QStringLiteral("Classique"));
    EXPECT_EQ(recent.module, QStringLiteral("Cardiologie"));
}

TEST_F(SessionCallsTest, TheConsultationFilterFollowsTheUsersAnswersNotesAndHiddenQuestions)
{
    const SessionFilter all = everythingOf({hypertensionCourse});
    const int total = count(all);
    const qint64 id = runTask(service().startSession(all));
    const SessionQuestionsResultModel session = runTask(service().getSessionQuestions(id));
    ASSERT_GE(session.questions.size(), 6);
    // Two right answers, one wrong and one only consulted, so every consultation filter below gets
    // a distinct count.
    const QList<SessionAnswerModel> answers = {{session.questions[0].id(), "Juste", 10},
                                               {session.questions[1].id(), "Juste", 12},
                                               {session.questions[2].id(), "Fausse", 14},
                                               {session.questions[3].id(), "Consultee", 3}};
    EXPECT_TRUE(runTask(service().submitAnswers(id, answers, 0)));
    const QString demo = QString::fromLatin1(sample::demoEmail);
    // Notes and hidden flags are stored per user email, on two further questions that have no
    // answers.
    sessionroutes::setNote(backend(), demo, session.questions[4].id(), QStringLiteral("Revoir la classification"));
    sessionroutes::setHidden(backend(), demo, session.questions[5].id());

    const auto countWith = [&](const char *additionalFilter) {
        SessionFilter filter = all;
        filter.additionalFilter = QString::fromLatin1(additionalFilter);
        return count(filter);
    };
    // Toutes leaves out the one hidden question.
    EXPECT_EQ(countWith("Toutes"), total - 1);  // hidden
    // All four submitted questions count as consulted, including the one only marked Consultee.
    EXPECT_EQ(countWith("Deja_Consultees"), 4);
    EXPECT_EQ(countWith("Deja_Consultees_Justes"), 2);
    EXPECT_EQ(countWith("Deja_Consultees_Fausses"), 1);
    // The total, minus the hidden question, minus the four consulted ones.
    EXPECT_EQ(countWith("Non_Consultees"), total - 1 - 4);
    EXPECT_EQ(countWith("Avec_Notes"), 1);

    // Another user's history is their own.
    appConstants().setToken(backend().signIn(QString::fromLatin1(sample::secondEmail)));
    EXPECT_EQ(countWith("Deja_Consultees"), 0);
    EXPECT_EQ(countWith("Toutes"), total);
}

TEST_F(SessionCallsTest, AnsweredQuestionsIncludeThoseOnlyConsulted)
{
    const qint64 id = startedSession();
    const SessionQuestionsResultModel session = runTask(service().getSessionQuestions(id));
    ASSERT_GE(session.questions.size(), 3);
    const QList<qint64> ids = {session.questions[0].id(), session.questions[1].id(), session.questions[2].id()};
    EXPECT_TRUE(runTask(
        service().submitAnswers(id, {{ids[0], "Juste", 10}, {ids[1], "Fausse", 12}, {ids[2], "Consultee", 3}}, 0)));
    // The field name questionsAnswred is used as it stands. Both lists are sorted because only the
    // set of ids is checked, not its order.
    QList<qint64> answered = runTask(service().getSessionQuestions(id)).questionsAnswred;
    std::sort(answered.begin(), answered.end());
    QList<qint64> expected = ids;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(answered, expected);
}

TEST_F(SessionCallsTest, TheTotalDurationOfASessionDoesNotOverflow)
{
    const qint64 id = startedSession();
    const SessionQuestionsResultModel session = runTask(service().getSessionQuestions(id));
    ASSERT_GE(session.questions.size(), 2);
    // large is 2147483646. Two such durations plus a reading total of 5 give 4294967297, well past
    // 32 bits.
    const int large = std::numeric_limits<int>::max() - 1;
    EXPECT_TRUE(runTask(service().submitAnswers(
        id, {{session.questions[0].id(), "Juste", large}, {session.questions[1].id(), "Fausse", large}}, 5)));
    // A bare ApiClient fetches the terminate answer as raw text, so the duration is read with
    // toInteger as a 64-bit value.
    network::ApiClient client(locator().get<EncryptionService>(), &unauthorizedUser());
    const QString text = runTask(client.call(ApiCall::post(ApiPath(u"/sessions").segment(id).append(u"/terminate"))));
    const QJsonObject statistics = json::parseObject(text.toUtf8());
    // The expected total is computed in long long (2LL) so that the expectation itself does not
    // overflow.
    EXPECT_EQ(statistics.value(QLatin1StringView("duration")).toInteger(), 2LL * large + 5);
}

TEST_F(SessionCallsTest, ASessionIsReachableOnlyByItsOwner)
{
    const qint64 id = startedSession();
    appConstants().setToken(backend().signIn(QString::fromLatin1(sample::secondEmail)));
    // Someone else's session answers with the generic failure, not an authorization one.
    EXPECT_EQ(outcomeOf([&] { runTask(service().getSessionQuestions(id)); }), generic);
    EXPECT_EQ(outcomeOf([&] { runTask(service().terminateSession(id)); }), generic);
    EXPECT_EQ(outcomeOf([&] { runTask(service().submitAnswers(id, {}, 5)); }), generic);
    // No unauthorized dialog was shown for any of the three refusals.
    EXPECT_EQ(unauthorizedUser().dialogs, 0);
}

TEST_F(SessionCallsTest, AnOlderCountAnsweredLateNeverReplacesTheNewerOne)
{
    SessionFilter older = everythingOf({heartFailureCourse, hypertensionCourse});
    SessionFilter newer = everythingOf({hypertensionCourse});
    count(newer);
    // The older count's answer is held until the faults are cleared.
    backend().setFault("POST", "/sessions/questionsnumber", Fault{.delay = 1h, .times = 1});
    // Baseline count, so the wait below can detect the one new request of the older count.
    const int before = requestCount("POST", "/sessions/questionsnumber");
    // Started but not awaited, so the older count stays pending while the newer one runs.
    QCoro::Task<std::optional<int>> olderCount = controller().getSessionQuestionsNumber(older);
    ASSERT_TRUE(testsupport::waitFor([&] { return requestCount("POST", "/sessions/questionsnumber") == before + 1; }));
    // The newer count completes while the older one is still held.
    const std::optional<int> newerAnswer = runTask(controller().getSessionQuestionsNumber(newer));
    EXPECT_EQ(newerAnswer, count(newer));
    // The controller stays busy while any count is still running.
    EXPECT_TRUE(controller().isBusy());  // the older count still runs
    backend().clearFaults();
    // Once released, the older answer is discarded: nullopt, with the newer value left in place.
    EXPECT_EQ(runTask(std::move(olderCount)), std::nullopt);
    // The state returns to idle only after both counts have finished.
    EXPECT_EQ(controller().state(), ViewState::idle);

    // Its failure is dropped too.
    backend().setFault("POST", "/sessions/questionsnumber", Fault{.status = 500, .delay = 1h, .times = 1});
    const int again = requestCount("POST", "/sessions/questionsnumber");
    olderCount = controller().getSessionQuestionsNumber(older);
    ASSERT_TRUE(testsupport::waitFor([&] { return requestCount("POST", "/sessions/questionsnumber") == again + 1; }));
    runTask(controller().getSessionQuestionsNumber(newer));
    backend().clearFaults();
    EXPECT_EQ(runTask(std::move(olderCount)), std::nullopt);
}

TEST_F(SessionCallsTest, ACountEndingDuringAStartLeavesItBusyAndASecondTapStartsNothing)
{
    // The start's answer is held until the faults are cleared.
    backend().setFault("POST", "/sessions/start", Fault{.delay = 1h, .times = 1});
    const SessionFilter filter = everythingOf({heartFailureCourse});
    // The start's answer is held by the one-time fault, so this task stays pending.
    QCoro::Task<std::optional<qint64>> start = controller().startSession(filter);
    EXPECT_TRUE(controller().isStarting());
    // A count can finish while the start is pending.
    EXPECT_TRUE(runTask(controller().getSessionQuestionsNumber(filter)).has_value());
    // Finishing the count does not clear the busy state the pending start holds.
    EXPECT_TRUE(controller().isBusy());
    // A second start while one is pending returns nullopt at once. The single logged start request
    // checked below shows it sent nothing.
    EXPECT_EQ(runTask(controller().startSession(filter)), std::nullopt);
    backend().clearFaults();

    const std::optional<qint64> id = runTask(std::move(start));
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(controller().state(), ViewState::idle);
    EXPECT_FALSE(controller().isStarting());
    EXPECT_EQ(requestCount("POST", "/sessions/start"), 1);
    // The session created by the held start exists on the back-end.
    EXPECT_TRUE(sessionroutes::session(backend(), *id).has_value());
}

TEST_F(SessionCallsTest, AFailedStartLeavesTheControllerIdleAndReadyToStartAgain)
{
    // No courses means no questions, so the start is refused.
    SessionFilter nothing = everythingOf({});
    EXPECT_EQ(outcomeOf([&] { runTask(controller().startSession(nothing)); }), noQuestionFound);
    EXPECT_EQ(controller().state(), ViewState::idle);
    EXPECT_FALSE(controller().isStarting());
    // After the refusal, a new start goes through normally.
    EXPECT_TRUE(runTask(controller().startSession(everythingOf({heartFailureCourse}))).has_value());
}
