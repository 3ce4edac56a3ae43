#pragma once

#include "core/controllers/base_controller.h"
#include "core/models/question_model.h"
#include "core/models/record_list_model.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"
#include "features/new_session/engine/models/modules_result_model.h"
#include "features/new_session/engine/models/running_session.h"
#include "features/new_session/engine/models/session_filter.h"
#include "features/new_session/engine/models/session_statistics_model.h"
#include "features/new_session/engine/utils/async_mutex.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class NewSessionService;
class QQmlEngine;
class QJSEngine;

// The application-wide controller of the new-session wizard and of the running session: the
// module data, the question count and the start of a session, the session's questions, what
// the user ticks, the judged answers, reading times and resume data.
//
// The view state is busy while any of its back-end work runs (a load, a count or a start), so
// that a count ending while a start still runs never re-enables "Démarrer".
class NewSessionController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The modules that match the search, in module order (roles: id, name, courses, modelData).
    Q_PROPERTY(ListModelBase *filteredModules READ filteredModulesModel CONSTANT)
    Q_PROPERTY(bool isStarting READ isStarting NOTIFY changed)
    // The question tools of the session card (its lists, note photos and uploads).
    Q_PROPERTY(QuestionTools *tools READ tools CONSTANT)
    Q_PROPERTY(bool areListsLoaded READ areListsLoaded NOTIFY changed)
    Q_PROPERTY(bool areAttachmentsLoaded READ areAttachmentsLoaded NOTIFY changed)

public:
    explicit NewSessionController(NewSessionService *service, QObject *parent = nullptr);
    // The locator's instance, owned by C++.
    static NewSessionController *create(QQmlEngine *, QJSEngine *);

    // --- Module data ---
    // Fills the module lists from the cache file or the back-end, whichever the data-version
    // keys call for. Loads run one after the other. Rethrows the Failure of any step.
    QCoro::Task<void> getModulesAndSources();
    // Keeps the modules whose name holds the query, ignoring case; an empty query keeps all.
    Q_INVOKABLE void searchModules(const QString &query);

    const QList<ModuleModel> &modules() const { return m_modules; }
    const QList<ModuleModel> &filteredModules() const { return m_filteredModules->records(); }
    ListModelBase *filteredModulesModel() const { return m_filteredModules; }
    const QList<SourceModel> &sources() const { return m_sources; }
    const QList<qint64> &years() const { return m_years; }

    // --- Question count and start ---
    // The number of matching questions, or nullopt when a later count was asked meanwhile: the
    // answer to an older filter never replaces the newer one (nor does its failure).
    QCoro::Task<std::optional<int>> getSessionQuestionsNumber(SessionFilter filter);
    // The new session's id, or nullopt when a start is already running (a second tap).
    QCoro::Task<std::optional<qint64>> startSession(SessionFilter filter);
    bool isStarting() const { return m_isStarting; }

    // --- Running session ---
    // Loads the session's questions; a resumed session first gets back its resume data.
    QCoro::Task<void> getSessionQuestions(qint64 sessionId, bool isResume);
    // The page to open for a stored last page: the last page of the loaded session when the
    // stored one lies beyond it.
    Q_INVOKABLE int pageToOpen(int lastPage) const;

    UserInteractionModel addNewEntry(qint64 questionId);
    // The question's interaction, appended fresh (nothing ticked, hidden, 0 s) when it has none.
    UserInteractionModel interaction(qint64 questionId) { return m_session.findOrCreate(questionId); }
    void setInteractionDuration(qint64 questionId, qint64 duration)
    {
        m_session.setInteractionDuration(questionId, duration);
    }
    void qcmInteraction(qint64 questionId, const QString &letter);
    void qcsInteraction(qint64 questionId, const QString &letter);
    // Judge the ticked letters against the key (custom answers when set, else the correct
    // ones). Failure "Format des réponses incorrect" for a key of the wrong length for the
    // question's kind; nothing changes then.
    void checkQCMAnswers(qint64 questionId, const QString &answerKey, qint64 duration);
    void checkQCSAnswers(qint64 questionId, const QString &answerKey, qint64 duration);
    void revisionMode(qint64 questionId, qint64 duration);
    void setCorrectAnswer(qint64 questionId, qint64 duration);
    void setWrongAnswer(qint64 questionId, qint64 duration);
    SessionAnswerModel addVisitedEntry(qint64 questionId, qint64 duration);
    void setVisitedQuestion(qint64 questionId, qint64 duration);
    void saveReadingCasCliniquesTextsDuration(qint64 questionId, qint64 duration);
    DurationReadingCasCliniquesTextsModel addNewReadingDurationEntry(qint64 questionId, qint64 duration);

    // Sends the answers and the reading total; nothing is sent when there is neither.
    QCoro::Task<bool> submitAnswers(qint64 sessionId);
    QCoro::Task<SessionStatisticsModel> terminateSession(qint64 sessionId);
    QCoro::Task<void> checkAuthentication();
    // Saves the resume data of the loaded session. Ignored unless `sessionId` is the session
    // whose questions were last loaded successfully, so that a half-loaded state never
    // replaces good resume data.
    QCoro::Task<void> saveResumeSessionData(qint64 sessionId, int lastPage, bool isLastQuestionAnswered);

    const QList<QuestionModel> &questions() const { return m_questions; }
    const QList<qint64> &questionsAnswered() const { return m_session.questionsAnswered; }
    const QList<UserInteractionModel> &userInteractions() const { return m_session.userInteractions; }
    const QList<SessionAnswerModel> &userAnswers() const { return m_session.userAnswers; }
    const QList<DurationReadingCasCliniquesTextsModel> &readingDurations() const { return m_session.readingDurations; }
    bool hideQuestionType() const { return m_hideQuestionType; }
    const QString &sessionMode() const { return m_sessionMode; }
    int warningTimeAt() const { return m_warningTimeAt; }
    const std::optional<QString> &module() const { return m_module; }

    // --- Question tools of the session card ---
    // Their loads show through areListsLoaded and areAttachmentsLoaded, never the view state.
    QuestionTools *tools() const { return m_tools; }
    const QList<ListModel> &lists() const { return m_tools->lists(); }
    QList<qint64> &attachmentIds() { return m_tools->attachmentIds(); }
    bool isUploading() const { return m_tools->isUploading(); }
    bool areListsLoaded() const { return m_areListsLoaded; }
    bool areAttachmentsLoaded() const { return m_areAttachmentsLoaded; }

private:
    // Phones report a malformed answer key as a fatal error before it fails the judging.
    void reportMalformedKey(qint64 questionId, QLatin1StringView questionType, QLatin1StringView reason) const;

    NewSessionService *m_service;

    QList<ModuleModel> m_modules;
    RecordListModel<ModuleModel> *const m_filteredModules;
    QList<SourceModel> m_sources;
    QList<qint64> m_years;
    AsyncMutex m_moduleLoad;

    quint64 m_latestCount = 0;
    bool m_isStarting = false;

    QList<QuestionModel> m_questions;
    RunningSession m_session;
    bool m_hideQuestionType = false;
    QString m_sessionMode;
    int m_warningTimeAt = 0;
    std::optional<QString> m_module;
    std::optional<qint64> m_loadedSessionId;

    QuestionTools *m_tools = nullptr;
    bool m_areListsLoaded = false;
    bool m_areAttachmentsLoaded = false;
};
