/*
 * Exercises the previous-sessions service and controller against the in-process back-end that
 * NewSessionBackendTest prepares. Sessions are played through the new-session service, then
 * listed, restarted and deleted through PreviousSessionsService or PreviousSessionsController.
 * Faults set on the back-end by method and route pattern make chosen calls fail or answer with
 * chosen bodies. The back-end's request log lets tests check the exact target, headers and body
 * each call sent.
 */
#include "backend/data/question_bank.h"
#include "backend/routes/session_routes.h"
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/service_locator/locator.h"
#include "features/new_session/engine/services/new_session_service.h"
#include "features/new_session/engine/services/resume_session_service.h"
#include "features/previous_sessions/controllers/previous_sessions_controller.h"
#include "features/previous_sessions/previous_sessions_feature.h"
#include "features/previous_sessions/services/previous_sessions_service.h"
#include "support/test_support.h"

#include "../new_session/engine/session_filter_values.h"
#include "../new_session/engine/session_test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using testsupport::runTask;

namespace {

// Failures the tests expect: one for a dropped connection, a generic one for error answers and
// unreadable bodies, and one for a restart with no question to copy.
const Failure noConnection{QStringLiteral("Veuillez vérifier votre connexion internet")};
const Failure generic{QStringLiteral("Une erreur est survenue")};
const Failure noQuestionFound{QStringLiteral("Aucune question trouvée pour ce filtre")};

// A fault that cuts the connection instead of answering; the controller test shows it surfacing as
// noConnection.
Fault droppedConnection()
{
    Fault fault;
    fault.dropConnection = true;
    return fault;
}

// Answers with any status and body, JSON by default, so a test can send a well-formed 200 whose
// body the client must still reject.
Fault answer(int status, std::string body, std::string contentType = "application/json; charset=utf-8")
{
    Fault fault;
    fault.status = status;
    fault.body = std::move(body);
    fault.contentType = std::move(contentType);
    return fault;
}

class PreviousSessionsTest : public NewSessionBackendTest
{
protected:
    void SetUp() override
    {
        NewSessionBackendTest::SetUp();
        previousSessionsFeature.registerServices();
        controller = std::make_unique<PreviousSessionsController>();
    }

    void TearDown() override
    {
        // The controller is destroyed first, while the back-end and services from the base fixture
        // still exist.
        controller.reset();
        NewSessionBackendTest::TearDown();
    }

    // Dereferenced without a check, so it relies on registerServices having run in SetUp.
    PreviousSessionsService &history() const { return *locator().get<PreviousSessionsService>(); }

    // A classic session of the heart-failure course with its first questions answered.
    qint64 playedSession(const QStringList &answers)
    {
        // Answer i goes to the i-th real question, so answers must not outnumber the session's
        // questions. All answers are submitted in one call.
        const qint64 id = runTask(service().startSession(everythingOf({heartFailureCourse})));
        QList<SessionAnswerModel> submitted;
        const QList<qint64> questions = questionsOf(id);
        for (qsizetype i = 0; i < answers.size(); ++i)
            submitted.append({questions[i], answers[i], 5});
        runTask(service().submitAnswers(id, submitted, 0));
        return id;
    }

    // The session's questions, text pages left out.
    static QList<qint64> questionsOf(const std::optional<BackendSession> &session)
    {
        QList<qint64> ids;
        // Both the optional session and the bank lookup are dereferenced, so the session must
        // exist and each of its page ids must be in the bank.
        for (const qint64 id : session->questionIds()) {
            if (!QuestionBank::instance().find(id)->isTextPage())
                ids.append(id);
        }
        return ids;
    }
    QList<qint64> questionsOf(qint64 sessionId) const
    {
        // Keeps the session's question ids in session order, read from the back-end by id.
        return questionsOf(sessionroutes::session(backend(), sessionId));
    }

    std::optional<SessionModel> listed(qint64 sessionId) const
    {
        // Fetches the current user's whole list on each call and scans it. nullopt means the id is
        // not in that list, which the other-user test relies on.
        for (const SessionModel &s : runTask(history().getSessions())) {
            if (s.id == sessionId)
                return s;
        }
        return std::nullopt;
    }

    std::unique_ptr<PreviousSessionsController> controller;
};

}  // namespace

TEST_F(PreviousSessionsTest, EachCallTurnsEachKindOfFailedAnswerIntoItsFailure)
{
    const qint64 session = playedSession({QStringLiteral("Fausse")});
    // Each row names a route to fault, the call that reaches it and a body for a 200 answer. The
    // single extra case passed below is a 400 carrying an error key, which must map to the generic
    // failure for every call.
    const FaultedCall calls[] = {
        {"GET", "/sessions", [&] { runTask(history().getSessions()); },
         R"([{"id":1,"questionsNumber":1,"questionsNotAnswered":0,"correctAnswers":1,"wrongAnswers":0,)"
         R"("visitedQuestions":1,"note":100,"mention":"Bien","module":null,"state":"Terminee","mode":"Classique",)"
         R"("start":"a","end":null,"duration":3,"durationOnQuestion":3}])"},
        {"DELETE", "/sessions/{id}/cancel", [&] { runTask(history().deleteSession(session)); }, nullptr},
        {"POST", "/sessions/{id}/restart", [&] { runTask(history().restartSession(session, false)); }, R"({"id":812})",
         noQuestionFound},
    };
    for (const FaultedCall &call : calls) {
        SCOPED_TRACE(call.path);
        expectEachFaultMapped(call, {{"400 with a key", Fault::errorKey(400, "bad_request"), generic}});
    }
}

TEST_F(PreviousSessionsTest, RestartReadsOnlyABareInteger)
{
    const qint64 session = playedSession({});
    // Only a bare JSON integer is an id: 812 yields 812. Null, an object holding the id, a
    // fraction and a quoted number each fail with the generic failure and leave id unset.
    const std::pair<const char *, std::optional<qint64>> bodies[] = {
        {"812", 812},           {"null", std::nullopt},     {R"({"id":812})", std::nullopt},
        {"12.5", std::nullopt}, {R"("812")", std::nullopt},
    };
    for (const auto &[body, expected] : bodies) {
        SCOPED_TRACE(body);
        backend().setFault("POST", "/sessions/{id}/restart", answer(200, body));
        std::optional<qint64> id;
        // outcomeOf yields the Failure the call threw, or nullopt; id is assigned only when the
        // call returned.
        const std::optional<Failure> failure = outcomeOf([&] { id = runTask(history().restartSession(session, true)); });
        EXPECT_EQ(id, expected);
        EXPECT_EQ(failure, expected ? std::nullopt : std::optional<Failure>(generic));
    }
}

TEST_F(PreviousSessionsTest, TheListHoldsTheSessionsWithTheirFiguresAndStates)
{
    // Two right answers and one wrong among N real questions give 2 correct, 1 wrong, 3 visited
    // and N - 3 unanswered; 20 questions would give 17.
    const qint64 running = playedSession({QStringLiteral("Juste"), QStringLiteral("Fausse"), QStringLiteral("Juste")});
    const int questions = int(questionsOf(running).size());
    std::optional<SessionModel> session = listed(running);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->state, QStringLiteral("EnCours"));
    EXPECT_EQ(session->module, QStringLiteral("Cardiologie"));
    EXPECT_EQ(session->questionsNumber, questions);
    EXPECT_EQ(session->correctAnswers, 2);
    EXPECT_EQ(session->wrongAnswers, 1);
    EXPECT_EQ(session->visitedQuestions, 3);
    EXPECT_EQ(session->questionsNotAnswered, questions - 3);

    runTask(service().terminateSession(running));
    session = listed(running);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->state, QStringLiteral("Terminee"));
    EXPECT_FALSE(session->end.isEmpty());

    // The demo account also has a sample history: finished, abandoned and running sessions.
    QStringList states;
    for (const SessionModel &s : runTask(history().getSessions()))
        states.append(s.state);
    EXPECT_TRUE(states.contains(QStringLiteral("Abandonnee")));
    EXPECT_EQ(states.count(QStringLiteral("Terminee")), 2);
    EXPECT_EQ(states.count(QStringLiteral("EnCours")), 1);
    // Newest first.
    EXPECT_EQ(runTask(history().getSessions()).constFirst().id, running);
}

TEST_F(PreviousSessionsTest, RestartCopiesAllOrOnlyTheFailedQuestions)
{
    // Wrong, right, wrong: a failed-only restart must copy the first and third real questions, in
    // that order.
    const qint64 played = playedSession({QStringLiteral("Fausse"), QStringLiteral("Juste"), QStringLiteral("Fausse")});
    const QList<qint64> questions = questionsOf(played);

    // A full restart keeps every page, text pages included, in the same order, and stays
    // Classique.
    const qint64 all = runTask(history().restartSession(played, false));
    EXPECT_EQ(sessionroutes::session(backend(), all)->questionIds(),
              sessionroutes::session(backend(), played)->questionIds());
    EXPECT_EQ(sessionroutes::session(backend(), all)->mode, QStringLiteral("Classique"));

    const qint64 failed = runTask(history().restartSession(played, true));
    EXPECT_EQ(questionsOf(failed), (QList<qint64>{questions[0], questions[2]}));

    // The query always says which restart it is; the POST has no body and no Content-Type.
    QStringList targets;
    // The whole log is scanned, so both restarts above are found in the order they were sent.
    for (const LoggedRequest &request : backend().requests()) {
        if (request.method == "POST" && request.path().ends_with("/restart")) {
            targets.append(QString::fromStdString(request.target));
            EXPECT_EQ(request.body, "");
            EXPECT_EQ(request.header("Content-Type"), std::nullopt);
            // Even with an empty body, the restart still carries the current bearer token and an
            // X-Key header.
            EXPECT_EQ(request.header("Authorization"), "Bearer " + appConstants().token().toStdString());
            EXPECT_TRUE(request.header("X-Key").has_value());
        }
    }
    // The flag is sent even for a full restart, as failedOnly=false. The logged target carries the
    // /v1 prefix that the fault route patterns leave out.
    EXPECT_EQ(targets, (QStringList{QStringLiteral("/v1/sessions/%1/restart?failedOnly=false").arg(played),
                                    QStringLiteral("/v1/sessions/%1/restart?failedOnly=true").arg(played)}));

    // Without a wrong answer there is nothing to restart with the failed questions.
    const qint64 clean = playedSession({QStringLiteral("Juste")});
    EXPECT_EQ(outcomeOf([&] { runTask(history().restartSession(clean, true)); }), noQuestionFound);
}

TEST_F(PreviousSessionsTest, TheControllerLoadsAndDeletesInPlace)
{
    const qint64 first = playedSession({});
    const qint64 second = playedSession({});
    // The test keeps the list model's pointer to show that deletion edits this same model rather
    // than replacing it.
    runTask(controller->getSessions());
    EXPECT_FALSE(controller->isBusy());
    RecordListModel<SessionModel> *sessions = controller->sessions();
    const qsizetype before = sessions->records().size();
    ASSERT_GE(before, 2);

    // The log size is noted so the test can prove the deletion triggered no reload.
    const size_t requestsBefore = backend().requests().size();
    EXPECT_TRUE(runTask(controller->deleteSession(first)));
    EXPECT_EQ(controller->sessions(), sessions);
    EXPECT_EQ(sessions->records().size(), before - 1);
    for (const SessionModel &s : sessions->records())
        EXPECT_NE(s.id, first);
    // The list stays newest first, so second, played last, now heads it.
    EXPECT_EQ(sessions->records().constFirst().id, second);
    // Only the deletion went to the back-end, and the session is gone there.
    EXPECT_EQ(backend().requests().size(), requestsBefore + 1);
    EXPECT_FALSE(sessionroutes::session(backend(), first));

    // A failed load leaves the list empty and the controller idle.
    backend().setFault("GET", "/sessions", droppedConnection());
    EXPECT_EQ(outcomeOf([&] { runTask(controller->getSessions()); }), noConnection);
    // Earlier rows are cleared, not kept, so a stale list is not shown after a failed reload.
    EXPECT_EQ(sessions->rowCount(), 0);
    EXPECT_FALSE(controller->isBusy());
}

TEST_F(PreviousSessionsTest, ADeletionDropsEverySessionOfThatIdFromTheList)
{
    const qint64 twice = playedSession({});
    const qint64 other = playedSession({});
    // A list that holds the first session twice, around the other one.
    const QByteArray first = listed(twice)->toJson();
    // The list is built from the sessions' own JSON so each record parses; the faulted 200
    // replaces the real answer for this one load.
    const QByteArray list = '[' + first + ',' + listed(other)->toJson() + ',' + first + ']';
    backend().setFault("GET", "/sessions", answer(200, list.toStdString()));
    runTask(controller->getSessions());
    // Faults are cleared so the DELETE below reaches the real route.
    backend().clearFaults();
    RecordListModel<SessionModel> *sessions = controller->sessions();
    ASSERT_EQ(sessions->records().size(), 3);

    // Every record with that id is removed, not just the first match.
    EXPECT_TRUE(runTask(controller->deleteSession(twice)));
    ASSERT_EQ(sessions->records().size(), 1);
    EXPECT_EQ(sessions->records().constFirst().id, other);
}

TEST_F(PreviousSessionsTest, SessionsOfOtherUsersCannotBeReachedOrListed)
{
    const qint64 mine = playedSession({QStringLiteral("Fausse")});
    // From here on, each call uses the second sample account's token and so acts as that user.
    appConstants().setToken(backend().signIn(QString::fromLatin1(sample::secondEmail)));
    EXPECT_FALSE(listed(mine));
    // Another user's session is missing from the list, and deleting or restarting it fails
    // generically. The session itself survives in the back-end.
    EXPECT_EQ(outcomeOf([&] { runTask(history().deleteSession(mine)); }), generic);
    EXPECT_EQ(outcomeOf([&] { runTask(history().restartSession(mine, false)); }), generic);
    EXPECT_TRUE(sessionroutes::session(backend(), mine));
}

TEST_F(PreviousSessionsTest, ResumeFilesMustAllExist)
{
    const QStringList files = {ResumeSessionService::userInteractionsFile(), ResumeSessionService::userAnswersFile(),
                               ResumeSessionService::durationReadingCasCliniquesTextsFile(),
                               ResumeSessionService::questionsAnsweredFile()};
    // missing runs from -1, where all four files are written, through each index in turn, where
    // that one file is absent. The check must be true only for -1.
    for (qsizetype missing = -1; missing < files.size(); ++missing) {
        SCOPED_TRACE(missing);
        for (qsizetype i = 0; i < files.size(); ++i) {
            // Every file is removed first, so nothing left from an earlier round counts.
            QFile::remove(files[i]);
            if (i != missing) {
                QFile file(files[i]);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                // The content is just an empty JSON array; only existence matters to the check.
                file.write("[]");
            }
        }
        EXPECT_EQ(runTask(controller->areAllRequiredFilesExist()), missing == -1);
    }
}
