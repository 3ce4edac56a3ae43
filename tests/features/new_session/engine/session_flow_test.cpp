/*
 * Plays whole sessions through NewSessionController against the test back-end: load modules,
 * count, start, load questions, record what the player does, then submit, terminate and resume.
 * The answer helper makes the same entry, interaction and check calls a user's taps would. nth
 * picks a question or a clinical-case text page by its position among pages of its own kind. Tests
 * check both the controller's own view and what the back-end stored, read through sessionroutes.
 * The resume tests remove or overwrite ResumeSessionService's files directly to see how loading
 * fails.
 */
#include "backend/routes/session_routes.h"
#include "core/models/failure.h"
#include "core/phone/crash_reports/crash_reporter.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/engine/services/new_session_service.h"
#include "features/new_session/engine/services/resume_session_service.h"
#include "session_filter_values.h"
#include "session_test_environment.h"
#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

using testsupport::runTask;

namespace {

bool isTextPage(const QuestionModel &q)
{
    // Clinical-case text pages are told apart from real questions only by this type string.
    return q.type() == QStringLiteral("TextCasClinique");
}

// Ticks the given letters and has the answer judged as the player would.
void answer(NewSessionController &controller, const QuestionModel &q, const QStringList &letters, int duration)
{
    // The entry is created before any letter is ticked or judged.
    controller.addNewEntry(q.id());
    // ChoixSimple questions go through the QCS calls, and every other type goes through the QCM
    // calls.
    const bool single = q.type() == QStringLiteral("ChoixSimple");
    for (const QString &letter : letters) {
        if (single)
            controller.qcsInteraction(q.id(), letter);
        else
            controller.qcmInteraction(q.id(), letter);
    }
    // The key used for judging is customAnswers when it is set, and correctAnswers otherwise.
    const QString key = q.customAnswers().isEmpty() ? q.correctAnswers() : q.customAnswers();
    if (single)
        controller.checkQCSAnswers(q.id(), key, duration);
    else
        controller.checkQCMAnswers(q.id(), key, duration);
}

QStringList lettersOf(const QString &key)
{
    // Splitting on an empty separator while skipping empty parts yields one string per character,
    // so "ACD" becomes A, C and D.
    return key.split(QString(), Qt::SkipEmptyParts);
}

class SessionFlowTest : public NewSessionBackendTest
{
protected:
    // Starts and loads a classic session of the heart-failure course (it has a clinical case).
    qint64 loadedSession()
    {
        // Modules and sources are loaded before the start, as the screens do.
        runTask(controller().getModulesAndSources());
        const std::optional<qint64> id = runTask(controller().startSession(everythingOf({heartFailureCourse})));
        EXPECT_TRUE(id.has_value());
        // false loads a fresh session, while true, used in the resume tests, restores the saved
        // data.
        runTask(controller().getSessionQuestions(*id, false));
        return *id;
    }

    const QuestionModel &nth(int n, bool textPage = false)
    {
        int seen = 0;
        for (const QuestionModel &q : controller().questions()) {
            // seen goes up only on pages of the requested kind, and the post-increment compares
            // before it rises. So nth(1) is the second real question and nth(0, true) is the first
            // text page. It throws when there are too few.
            if (isTextPage(q) == textPage && seen++ == n)
                return q;
        }
        throw std::out_of_range("no such question");
    }
};

}  // namespace

TEST_F(SessionFlowTest, AClassicSessionFromCountToStatistics)
{
    runTask(controller().getModulesAndSources());
    // The first filtered module is expected to be the sample Cardiologie module, and its first
    // course is used.
    const ModuleModel &cardiology = controller().filteredModules().constFirst();
    ASSERT_EQ(cardiology.name, QStringLiteral("Cardiologie"));
    const SessionFilter filter = everythingOf({cardiology.courses[0].id});

    const std::optional<int> count = runTask(controller().getSessionQuestionsNumber(filter));
    ASSERT_TRUE(count.has_value());
    const std::optional<qint64> id = runTask(controller().startSession(filter));
    ASSERT_TRUE(id.has_value());

    runTask(controller().getSessionQuestions(*id, false));
    EXPECT_EQ(controller().state(), ViewState::idle);
    EXPECT_EQ(controller().sessionMode(), QStringLiteral("Classique"));
    EXPECT_EQ(controller().module(), QStringLiteral("Cardiologie"));
    EXPECT_TRUE(controller().questionsAnswered().isEmpty());
    const auto pages = controller().questions();
    // The count covers real questions only, so it must equal the loaded pages minus the text
    // pages.
    EXPECT_EQ(std::count_if(pages.cbegin(), pages.cend(), [](const QuestionModel &q) { return !isTextPage(q); }),
              *count);

    // One right, one wrong, one left unjudged, and a clinical-case text read twice.
    const QuestionModel &right = nth(0);
    const QuestionModel &wrong = nth(1);
    const QuestionModel &left = nth(2);
    const QuestionModel &text = nth(0, true);
    answer(controller(), right, lettersOf(right.correctAnswers()), 40);
    answer(controller(), wrong, {"E"}, 25);
    controller().addNewEntry(left.id());
    // Visited for 8 seconds but never judged.
    controller().setVisitedQuestion(left.id(), 8);
    // The same text is read twice. The stored reading total of 45 below shows the later time
    // replaces the earlier one rather than adding to it.
    controller().saveReadingCasCliniquesTextsDuration(text.id(), 30);
    controller().saveReadingCasCliniquesTextsDuration(text.id(), 45);
    // Only judged questions count as answered, not the one only visited.
    EXPECT_EQ(controller().questionsAnswered(), (QList<qint64>{right.id(), wrong.id()}));

    EXPECT_TRUE(runTask(controller().submitAnswers(*id)));
    const std::optional<BackendSession> stored = sessionroutes::session(backend(), *id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->answers().value(right.id()).answer, QStringLiteral("Juste"));
    EXPECT_EQ(stored->answers().value(wrong.id()).answer, QStringLiteral("Fausse"));
    // A question visited without being judged is stored as Consultee.
    EXPECT_EQ(stored->answers().value(left.id()).answer, QStringLiteral("Consultee"));
    EXPECT_EQ(stored->readingTotal, 45);

    const SessionStatisticsModel statistics = runTask(controller().terminateSession(*id));
    EXPECT_EQ(statistics.id, *id);
    EXPECT_EQ(statistics.questionsNumber, *count);
    EXPECT_EQ(statistics.correctAnswers, 1);
    EXPECT_EQ(statistics.wrongAnswers, 1);
    EXPECT_EQ(statistics.questionsNotAnswered, *count - 2);
    // One right answer out of count, as a rounded percentage. For example, with 7 questions, 100/7
    // = 14.29 rounds to 14.
    EXPECT_EQ(statistics.note, qRound(100.0 / *count));
    EXPECT_EQ(statistics.module, QStringLiteral("Cardiologie"));
    EXPECT_EQ(statistics.mode, QStringLiteral("Classique"));
    // 40 + 25 + 8 for the questions plus the 45 s reading gives 118.
    EXPECT_EQ(statistics.duration, 40 + 25 + 8 + 45);
}

TEST_F(SessionFlowTest, ASessionLeftAndResumedComesBackAsItWasLeft)
{
    const qint64 id = loadedSession();
    answer(controller(), nth(0), lettersOf(nth(0).correctAnswers()), 12);
    controller().addNewEntry(nth(1).id());
    controller().qcmInteraction(nth(1).id(), "B");
    controller().setVisitedQuestion(nth(1).id(), 9);
    controller().saveReadingCasCliniquesTextsDuration(nth(0, true).id(), 33);
    const QList<UserInteractionModel> interactions = controller().userInteractions();
    const QList<SessionAnswerModel> answers = controller().userAnswers();
    const QList<DurationReadingCasCliniquesTextsModel> readings = controller().readingDurations();
    // Saves page 1, with the last question not answered, matching what the resume service reports
    // below.
    runTask(controller().saveResumeSessionData(id, 1, false));
    // Nothing judged so far reached the back-end: the resume data alone hold it.
    EXPECT_TRUE(sessionroutes::session(backend(), id)->answers().isEmpty());

    // Another session is played meanwhile (not saved), then the first one is resumed.
    loadedSession();
    runTask(controller().getSessionQuestions(id, true));
    EXPECT_EQ(controller().userInteractions(), interactions);
    EXPECT_EQ(controller().userAnswers(), answers);
    EXPECT_EQ(controller().readingDurations(), readings);
    EXPECT_EQ(controller().questionsAnswered(), QList<qint64>{nth(0).id()});
    EXPECT_EQ(runTask(resume().getResumableSessionID()), id);
    EXPECT_EQ(runTask(resume().getResumeSessionLastPage()), 1);
    EXPECT_EQ(runTask(resume().getResumeSessionIsLastQuestionAnswered()), false);

    // A stored page beyond the session falls back to its last page.
    EXPECT_EQ(controller().pageToOpen(1), 1);
    EXPECT_EQ(controller().pageToOpen(10000), int(controller().questions().size()) - 1);
    EXPECT_EQ(controller().pageToOpen(-3), 0);

    EXPECT_TRUE(runTask(controller().submitAnswers(id)));
    // Two answers: the judged question and the one only visited.
    EXPECT_EQ(sessionroutes::session(backend(), id)->answers().size(), 2);
}

TEST_F(SessionFlowTest, AResumeWhoseFilesAreGoneOrDamagedFailsBeforeAskingTheBackEnd)
{
    const qint64 id = loadedSession();
    answer(controller(), nth(0), lettersOf(nth(0).correctAnswers()), 12);
    runTask(controller().saveResumeSessionData(id, 0, true));
    // Clears the log so the final check sees any request made by the failed resume.
    backend().clearRequests();

    QFile::remove(ResumeSessionService::userAnswersFile());
    try {
        runTask(controller().getSessionQuestions(id, true));
        FAIL() << "no failure";
    } catch (const Failure &failure) {
        // A missing file fails as a storage failure with "File not found".
        EXPECT_EQ(failure, Failure::storage(QStringLiteral("File not found")));
    }
    EXPECT_EQ(controller().state(), ViewState::idle);
    EXPECT_TRUE(backend().requests().empty());

    // A damaged file: the same, with the generic message; the half-loaded state is never saved.
    runTask(controller().getSessionQuestions(id, false));
    runTask(controller().saveResumeSessionData(id, 0, true));
    QFile file(ResumeSessionService::userInteractionsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Truncated JSON.
    file.write("[{\"questionID\":12,\"userPro");
    file.close();
    try {
        runTask(controller().getSessionQuestions(id, true));
        FAIL() << "no failure";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message, QStringLiteral("Une erreur est survenue"));
        // The damaged file gives a plain generic failure, flagged neither unauthorized nor
        // unexpected.
        EXPECT_FALSE(failure.isUnauthorized || failure.isUnexpected);
    }
    // The save after the failed resume does not replace the stored page: page 0 survives instead
    // of 3.
    runTask(controller().saveResumeSessionData(id, 3, false));
    EXPECT_EQ(runTask(resume().getResumeSessionLastPage()), 0);
}

TEST_F(SessionFlowTest, ReadingTimesAreSubmittedEvenWithoutAnyJudgedAnswer)
{
    const qint64 id = loadedSession();
    EXPECT_TRUE(runTask(controller().submitAnswers(id)));
    // With nothing judged and nothing read, no answers request is sent at all.
    EXPECT_EQ(requestCount("PUT", "/sessions/" + std::to_string(id) + "/answers/0"), 0);  // nothing to send

    controller().saveReadingCasCliniquesTextsDuration(nth(0, true).id(), 75);
    EXPECT_TRUE(runTask(controller().submitAnswers(id)));
    // A reading time alone is enough to send the PUT, and it carries 75 as the reading total.
    EXPECT_EQ(requestCount("PUT", "/sessions/" + std::to_string(id) + "/answers/75"), 1);
    EXPECT_EQ(sessionroutes::session(backend(), id)->readingTotal, 75);
}

TEST_F(SessionFlowTest, ARevisionSessionRevealsWithoutJudging)
{
    runTask(controller().getModulesAndSources());
    SessionFilter filter = everythingOf({hypertensionCourse});
    filter.mode = QStringLiteral("Revision");
    const std::optional<qint64> id = runTask(controller().startSession(filter));
    runTask(controller().getSessionQuestions(*id, false));
    EXPECT_EQ(controller().sessionMode(), QStringLiteral("Revision"));
    controller().addNewEntry(nth(0).id());
    // Revealing in revision records an interaction with no letters, answers shown and 21 seconds.
    // It marks the question answered but produces no answer to submit.
    controller().revisionMode(nth(0).id(), 21);
    EXPECT_EQ(controller().userInteractions().constFirst(), (UserInteractionModel{nth(0).id(), {}, true, 21}));
    EXPECT_EQ(controller().questionsAnswered(), QList<qint64>{nth(0).id()});
    EXPECT_TRUE(controller().userAnswers().isEmpty());
    const SessionStatisticsModel statistics = runTask(controller().terminateSession(*id));
    EXPECT_EQ(statistics.mode, QStringLiteral("Revision"));
}

TEST_F(SessionFlowTest, TheTokenCheckPassesWhileSignedInAndFailsOnceSignedInElsewhere)
{
    runTask(controller().checkAuthentication());
    // Signing the same account in again on the back-end makes the token this client holds fail the
    // check.
    backend().signIn(QStringLiteral("demo@kavro.test"));  // the same account on another device
    try {
        runTask(controller().checkAuthentication());
        FAIL() << "no failure";
    } catch (const Failure &failure) {
        EXPECT_TRUE(failure.isUnauthorized);
    }
    // Exactly one unauthorized dialog follows that failure.
    EXPECT_EQ(unauthorizedUser().dialogs, 1);
}

namespace {
// Keeps the exception and reason of each fatal error in reports instead of sending them anywhere.
class RecordingCrashReporter : public DesktopCrashReporter
{
public:
    QList<QStringList> reports;

protected:
    QCoro::Task<void> sendFatalError(QString exception, QString, QString reason) override
    {
        reports.append({exception, reason});
        co_return;
    }
};
}  // namespace

TEST_F(SessionFlowTest, AMalformedAnswerKeyIsReportedOnPhonesOnlyAndLeavesTheQuestionUnjudged)
{
    // Replaces the crash reporter in the locator with the recording one, then fetches it back so
    // its reports can be read.
    locator().registerLazySingleton<CrashReporter>([] { return new RecordingCrashReporter; });
    auto &reporter = *static_cast<RecordingCrashReporter *>(locator().get<CrashReporter>());
    const qint64 id = loadedSession();
    const qint64 questionId = nth(0).id();
    controller().addNewEntry(questionId);
    // Both platforms throw, but only the phone pass adds reports: two entries in all, one per
    // check.
    for (const PlatformKind kind : {PlatformKind::desktop, PlatformKind::phone}) {
        PlatformInfo::setKindForTesting(kind);
        // A QCM key needs more than one letter and a QCS key exactly one, so "A" and "AB" are both
        // rejected.
        EXPECT_THROW(controller().checkQCMAnswers(questionId, QStringLiteral("A"), 5), Failure);
        EXPECT_THROW(controller().checkQCSAnswers(questionId, QStringLiteral("AB"), 5), Failure);
    }
    // Restores the desktop kind so later tests are not left on phone.
    PlatformInfo::setKindForTesting(PlatformKind::desktop);
    EXPECT_EQ(reporter.reports,
              (QList<QStringList>{
                  {QStringLiteral("Answers length problem, question ID : %1 question type : QCM").arg(questionId),
                   QStringLiteral("Answers length should be greater than 1")},
                  {QStringLiteral("Answers length problem, question ID : %1 question type : QCS").arg(questionId),
                   QStringLiteral("Answers length should be equal to 1")}}));
    // The rejected checks leave the answers hidden and the question unjudged, and submitting still
    // succeeds.
    EXPECT_FALSE(controller().userInteractions().constFirst().showAnswers);
    EXPECT_TRUE(controller().questionsAnswered().isEmpty());
    EXPECT_TRUE(runTask(controller().submitAnswers(id)));
}
