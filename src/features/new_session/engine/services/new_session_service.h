#pragma once

#include "core/network/api_client.h"
#include "core/ui/widgets/question_expansion_tile/services/question_tool_calls.h"
#include "features/new_session/engine/models/duration_reading_cas_clinique_texts_model.h"
#include "features/new_session/engine/models/modules_result_model.h"
#include "features/new_session/engine/models/session_answer_model.h"
#include "features/new_session/engine/models/session_filter.h"
#include "features/new_session/engine/models/session_questions_result_model.h"
#include "features/new_session/engine/models/session_statistics_model.h"
#include "features/new_session/engine/models/user_interaction_model.h"

#include <QCoro/QCoroTask>
#include <QList>

class CacheService;
class LocalStorageService;
class ResumeSessionService;

// Back-end calls and local data of the session feature: the module data with their cache
// file and data-version keys, the question count and the start of a session, the calls of a
// running session and its resume data, and the question tools of the session card
// (QuestionToolCalls). Throws Failure only. Large texts are decoded and encoded on a worker
// thread.
class NewSessionService : public QuestionToolCalls
{
public:
    // Takes its services from the locator.
    NewSessionService();
    NewSessionService(const NewSessionService &) = delete;
    NewSessionService &operator=(const NewSessionService &) = delete;

    // --- Module data ---
    // true when a data-version key was missing; the remote values have then been stored.
    QCoro::Task<bool> isDataFirstTimeFetched();
    // true when a stored value differs from the remote one; the remote values have then been
    // stored. Failure "Data version not found" when a key is missing.
    QCoro::Task<bool> islocalAndRemoteDataDifferent();
    QCoro::Task<void> deleteModulesFromDisk();
    // GET "/data"; the module cache file is rewritten before the model is given (a failed
    // write is ignored: the next load finds no file and asks again).
    QCoro::Task<ModulesResultModel> getModulesAndSourcesFromServer();
    // From the module cache file, or from the server when there is none or it is unreadable.
    QCoro::Task<ModulesResultModel> getModulesAndSourcesFromDisk();

    // --- Question count and start ---
    QCoro::Task<int> getSessionQuestionsNumber(SessionFilter filter);
    // The new session's id; Failure "Aucune question trouvée pour ce filtre" when none matches.
    QCoro::Task<qint64> startSession(SessionFilter filter);

    // --- Running session ---
    QCoro::Task<SessionQuestionsResultModel> getSessionQuestions(qint64 sessionId);
    QCoro::Task<bool> submitAnswers(qint64 sessionId, QList<SessionAnswerModel> answers, qint64 readingTotal);
    QCoro::Task<SessionStatisticsModel> terminateSession(qint64 sessionId);
    // Completes while the sign-in is alive; throws otherwise.
    QCoro::Task<void> checkAuthentication();

    // --- Resume data ---
    // The lists are taken as they are at the call; later changes do not reach the save.
    QCoro::Task<void> saveResumeSessionData(qint64 sessionId, int lastPage, bool isLastQuestionAnswered,
                                            QList<UserInteractionModel> userInteractions,
                                            QList<SessionAnswerModel> userAnswers,
                                            QList<DurationReadingCasCliniquesTextsModel> readingDurations,
                                            QList<qint64> questionsAnswered);
    // Each gives the records of its resume file: Failure "File not found" when it is missing,
    // "Une erreur est survenue" when its text is not what a save writes.
    QCoro::Task<QList<UserInteractionModel>> getResumeSessionUserInteractionsData();
    QCoro::Task<QList<SessionAnswerModel>> getResumeSessionUserAnswersData();
    QCoro::Task<QList<DurationReadingCasCliniquesTextsModel>> getResumeSessionDurationReadingCasCliniquesTextsData();
    QCoro::Task<QList<qint64>> getResumeSessionQuestionsAnsweredData();

    static inline const QString dataVersionNotFound = QStringLiteral("Data version not found");
    static inline const QString noQuestionFound = QStringLiteral("Aucune question trouvée pour ce filtre");

private:
    QCoro::Task<void> storeRemoteDataVersion();
    QCoro::Task<ModulesResultModel> readModulesFromDisk();
    template<typename T>
    QCoro::Task<QList<T>> loadResumeFile(QString file);

    LocalStorageService *m_storage;
    CacheService *m_cache;
    ResumeSessionService *m_resume;
};
