/*
 * Runs the new-session wizard and the running session by passing each request to NewSessionService
 * and keeping the results for the views. Every back-end call holds a BusyScope for as long as it
 * runs. Module loads are queued through one AsyncMutex. Counts carry a sequence number, so only
 * the newest one reports. A start is blocked while another start runs. Session loads first clear
 * the old state, and the id is stored only at the end. Per-question calls go to RunningSession,
 * and the ones that change what the user sees then notify listeners.
 */
#include "features/new_session/engine/controllers/new_session_controller.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/phone/crash_reports/crash_reporter.h"
#include "core/service_locator/locator.h"
#include "features/new_session/engine/new_session_routes.h"
#include "features/new_session/engine/services/new_session_service.h"

#include <QJSEngine>
#include <QScopeGuard>

#include <algorithm>

// Holds the view state busy for its lifetime; overlapping scopes keep it busy until the last
// one ends.
NewSessionController::NewSessionController(NewSessionService *service, QObject *parent)
    : BaseController(parent), m_service(service), m_filteredModules(new RecordListModel<ModuleModel>(this))
{
    // The hooks let QuestionTools report back through this controller, so its loads reach the
    // views without touching the busy count.
    QuestionTools::Hooks hooks;
    hooks.notify = [this] { notifyListeners(); };
    // Loading sets the matching flag to its inverse; for example, (lists, true) makes
    // m_areListsLoaded false, and (lists, false) makes it true again.
    hooks.loading = [this](QuestionTools::Load load, bool loading) {
        (load == QuestionTools::Load::lists ? m_areListsLoaded : m_areAttachmentsLoaded) = !loading;
        notifyListeners();
    };
    m_tools = new QuestionTools(service, std::move(hooks), NewSessionRoutes::attachmentFullScreen,
                                QuestionTools::CustomAnswers::session, this);
}

NewSessionController *NewSessionController::create(QQmlEngine *, QJSEngine *)
{
    // Hands QML the locator's instance, so QML and C++ share one controller; CppOwnership stops
    // the JS engine from deleting it when no script refers to it.
    NewSessionController *controller = locator().get<NewSessionController>();
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

// --- Module data ---

QCoro::Task<void> NewSessionController::getModulesAndSources()
{
    // The guard is held across every await below, so a second call waits for the first to finish
    // and two loads never write the lists in turn.
    const AsyncMutex::Guard serialised = co_await m_moduleLoad.lock();
    const BusyScope busy(this, &BaseController::countBusy);
    ModulesResultModel result;
    // When the first check already calls for a refetch, the second check is skipped; a stale cache
    // is deleted before the server fetch.
    bool stale = co_await m_service->isDataFirstTimeFetched();
    if (!stale)
        stale = co_await m_service->islocalAndRemoteDataDifferent();
    if (stale) {
        co_await m_service->deleteModulesFromDisk();
        result = co_await m_service->getModulesAndSourcesFromServer();
    } else {
        result = co_await m_service->getModulesAndSourcesFromDisk();
    }
    // The lists change only once a result has arrived, so a Failure from any await above leaves
    // the previous lists as they were.
    m_modules = result.modules;
    m_filteredModules->reset(m_modules);
    m_sources = result.sources;
    m_years = result.years;
}

void NewSessionController::searchModules(const QString &query)
{
    const BusyScope busy(this, &BaseController::countBusy);
    QList<ModuleModel> matching;
    // The search always scans the full m_modules, not the filtered list, so widening the query
    // brings modules back.
    std::copy_if(m_modules.cbegin(), m_modules.cend(), std::back_inserter(matching),
                 [&query](const ModuleModel &module) { return module.name.contains(query, Qt::CaseInsensitive); });
    m_filteredModules->reset(std::move(matching));
}

// --- Question count and start ---

QCoro::Task<std::optional<int>> NewSessionController::getSessionQuestionsNumber(SessionFilter filter)
{
    // Each call takes the next number; for example, count A takes 1 and count B takes 2, so when A
    // ends after B began, 1 != 2 and A gives nullopt.
    const quint64 request = ++m_latestCount;
    const BusyScope busy(this, &BaseController::countBusy);
    try {
        const int count = co_await m_service->getSessionQuestionsNumber(std::move(filter));
        co_return request == m_latestCount ? std::optional<int>(count) : std::nullopt;
    } catch (const Failure &) {
        // A stale count also swallows its Failure, so an old error never shows over a newer
        // request.
        if (request != m_latestCount)
            co_return std::nullopt;
        throw;
    }
}

QCoro::Task<std::optional<qint64>> NewSessionController::startSession(SessionFilter filter)
{
    // The flag is tested and set before any await, so a second tap arriving during the start
    // returns nullopt; the scope guard clears it on return and on throw.
    if (m_isStarting)
        co_return std::nullopt;
    m_isStarting = true;
    const auto notStarting = qScopeGuard([this] { m_isStarting = false; });
    const BusyScope busy(this, &BaseController::countBusy);
    co_return co_await m_service->startSession(std::move(filter));
}

// --- Running session ---

QCoro::Task<void> NewSessionController::getSessionQuestions(qint64 sessionId, bool isResume)
{
    // The id is cleared first and set again only at the end, so saveResumeSessionData ignores the
    // session while it loads and after a failed load.
    m_loadedSessionId.reset();
    m_questions.clear();
    m_session.userInteractions.clear();
    m_session.userAnswers.clear();
    m_session.readingDurations.clear();
    if (isResume) {
        m_session.userInteractions = co_await m_service->getResumeSessionUserInteractionsData();
        m_session.userAnswers = co_await m_service->getResumeSessionUserAnswersData();
        m_session.readingDurations = co_await m_service->getResumeSessionDurationReadingCasCliniquesTextsData();
    }
    const BusyScope busy(this, &BaseController::countBusy);
    const SessionQuestionsResultModel result = co_await m_service->getSessionQuestions(sessionId);
    m_questions = result.questions;
    // A resumed session takes its answered list from the resume data, and a new one takes it from
    // the server result.
    m_session.questionsAnswered.clear();
    if (isResume)
        m_session.questionsAnswered = co_await m_service->getResumeSessionQuestionsAnsweredData();
    else
        m_session.questionsAnswered = result.questionsAnswred;
    m_hideQuestionType = result.hideQuestionType;
    m_sessionMode = result.sessionMode;
    m_warningTimeAt = result.warningTimeAt;
    m_module = result.module;
    m_loadedSessionId = sessionId;
}

int NewSessionController::pageToOpen(int lastPage) const
{
    // For example, with 5 questions a stored page of 9 gives 4 and -2 gives 0; with no questions
    // the upper bound is max(0, -1) = 0.
    return std::clamp(lastPage, 0, std::max(0, int(m_questions.size()) - 1));
}

UserInteractionModel NewSessionController::addNewEntry(qint64 questionId)
{
    return m_session.addNewEntry(questionId);
}

void NewSessionController::qcmInteraction(qint64 questionId, const QString &letter)
{
    m_session.toggleProposition(questionId, letter);
    notifyListeners();
}

void NewSessionController::qcsInteraction(qint64 questionId, const QString &letter)
{
    m_session.toggleProposition(questionId, letter);
    notifyListeners();
}

void NewSessionController::reportMalformedKey(qint64 questionId, QLatin1StringView questionType,
                                              QLatin1StringView reason) const
{
    const QString text =
        QStringLiteral("Answers length problem, question ID : %1 question type : %2").arg(questionId).arg(questionType);
    // Sent in the background: the judging fails at once, whatever the reporter does.
    (void)locator().get<CrashReporter>()->recordFatalError(text, QString::fromLatin1(Q_FUNC_INFO), QString(reason));
}

void NewSessionController::checkQCMAnswers(qint64 questionId, const QString &answerKey, qint64 duration)
{
    try {
        // RunningSession throws before changing anything, so the report is sent and the Failure
        // rethrown without notifying listeners.
        m_session.checkQCMAnswers(questionId, answerKey, duration);
    } catch (const Failure &) {
        reportMalformedKey(questionId, QLatin1StringView("QCM"),
                           QLatin1StringView("Answers length should be greater than 1"));
        throw;
    }
    notifyListeners();
}

void NewSessionController::checkQCSAnswers(qint64 questionId, const QString &answerKey, qint64 duration)
{
    try {
        m_session.checkQCSAnswers(questionId, answerKey, duration);
    } catch (const Failure &) {
        reportMalformedKey(questionId, QLatin1StringView("QCS"),
                           QLatin1StringView("Answers length should be equal to 1"));
        throw;
    }
    notifyListeners();
}

void NewSessionController::revisionMode(qint64 questionId, qint64 duration)
{
    m_session.revisionMode(questionId, duration);
    notifyListeners();
}

void NewSessionController::setCorrectAnswer(qint64 questionId, qint64 duration)
{
    // Unlike the check methods, these direct setters and the visited and reading calls below do
    // not notify listeners.
    m_session.setCorrectAnswer(questionId, duration);
}

void NewSessionController::setWrongAnswer(qint64 questionId, qint64 duration)
{
    m_session.setWrongAnswer(questionId, duration);
}

SessionAnswerModel NewSessionController::addVisitedEntry(qint64 questionId, qint64 duration)
{
    return m_session.addVisitedEntry(questionId, duration);
}

void NewSessionController::setVisitedQuestion(qint64 questionId, qint64 duration)
{
    m_session.setVisitedQuestion(questionId, duration);
}

void NewSessionController::saveReadingCasCliniquesTextsDuration(qint64 questionId, qint64 duration)
{
    m_session.saveReadingCasCliniquesTextsDuration(questionId, duration);
}

DurationReadingCasCliniquesTextsModel NewSessionController::addNewReadingDurationEntry(qint64 questionId,
                                                                                       qint64 duration)
{
    return m_session.addNewReadingDurationEntry(questionId, duration);
}

QCoro::Task<bool> NewSessionController::submitAnswers(qint64 sessionId)
{
    // Reading times count even when no answer was judged (a session of clinical-case texts
    // only read, say).
    if (m_session.userAnswers.isEmpty() && m_session.readingDurations.isEmpty())
        co_return true;
    // The reading total is the sum of all readings, held at the 64-bit limit rather than wrapping.
    co_return co_await m_service->submitAnswers(sessionId, m_session.userAnswers, m_session.readingTotal());
}

QCoro::Task<SessionStatisticsModel> NewSessionController::terminateSession(qint64 sessionId)
{
    co_return co_await m_service->terminateSession(sessionId);
}

QCoro::Task<void> NewSessionController::checkAuthentication()
{
    co_await m_service->checkAuthentication();
}

QCoro::Task<void> NewSessionController::saveResumeSessionData(qint64 sessionId, int lastPage,
                                                              bool isLastQuestionAnswered)
{
    // An empty optional never equals an id, so nothing is saved before a load has succeeded.
    if (m_loadedSessionId != sessionId)
        co_return;
    co_await m_service->saveResumeSessionData(sessionId, lastPage, isLastQuestionAnswered, m_session.userInteractions,
                                              m_session.userAnswers, m_session.readingDurations,
                                              m_session.questionsAnswered);
}
