#pragma once

#include "core/network/api_client.h"
#include "features/previous_sessions/models/session_model.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class EncryptionService;
class ResumeSessionService;
class UnauthorizedUserService;

// The history's back-end calls (list, delete, restart) and the questions about the resume
// data this computer holds. Throws Failure only.
class PreviousSessionsService
{
public:
    PreviousSessionsService(const EncryptionService *encryption, UnauthorizedUserService *unauthorizedUser,
                            ResumeSessionService *resume);
    // Takes its services from the locator.
    PreviousSessionsService();

    // GET "/sessions": the user's sessions in the answer's order.
    QCoro::Task<QList<SessionModel>> getSessions();
    // DELETE "/sessions/<id>/cancel".
    QCoro::Task<bool> deleteSession(qint64 sessionId);
    // POST "/sessions/<id>/restart?failedOnly=true|false": the new session's id.
    QCoro::Task<qint64> restartSession(qint64 sessionId, bool failedOnly);

    // The resume data's keys (nullopt when not stored) and files.
    QCoro::Task<std::optional<qint64>> getResumableSessionID();
    QCoro::Task<std::optional<int>> getResumeSessionLastPage();
    QCoro::Task<std::optional<bool>> getResumeSessionIsLastQuestionAnswered();
    // True only when the four resume files exist; stops at the first missing one.
    QCoro::Task<bool> areAllRequiredFilesExist();

    static inline const QString noQuestionFound = QStringLiteral("Aucune question trouvée pour ce filtre");

private:
    network::ApiClient m_client;
    ResumeSessionService *m_resume;
};
