#pragma once

#include "core/controllers/base_controller.h"
#include "features/previous_sessions/models/session_list_model.h"

#include <QCoro/QCoroTask>

#include <optional>

class PreviousSessionsService;

// The history screen's controller, created with the route "previousSessions": the user's
// sessions in the back-end's order (less those deleted since) and the calls the screen's
// actions make. Failures are rethrown as they come.
class PreviousSessionsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the history route")
    Q_PROPERTY(SessionListModel *sessions READ sessions CONSTANT)

public:
    // Takes its service from the locator (the route table creates it so).
    explicit PreviousSessionsController(QObject *parent = nullptr);
    explicit PreviousSessionsController(PreviousSessionsService *service, QObject *parent = nullptr);

    SessionListModel *sessions() { return &m_sessions; }

    // Empties the list, turns busy, then fills it with the back-end's sessions and turns idle
    // (idle with an empty list after a failure, which is rethrown).
    QCoro::Task<void> getSessions();
    // Deletes on the back-end, then drops the session from the list and notifies.
    QCoro::Task<bool> deleteSession(qint64 sessionId);
    // The new session's id.
    QCoro::Task<qint64> restartSession(qint64 sessionId, bool failedOnly);

    QCoro::Task<std::optional<qint64>> getResumableSessionID();
    QCoro::Task<std::optional<int>> getResumeSessionLastPage();
    QCoro::Task<std::optional<bool>> getResumeSessionIsLastQuestionAnswered();
    QCoro::Task<bool> areAllRequiredFilesExist();

private:
    PreviousSessionsService *m_service;
    SessionListModel m_sessions;
};
