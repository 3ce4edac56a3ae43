#pragma once

#include "core/controllers/base_controller.h"
#include "core/models/record_list_model.h"
#include "features/previous_sessions/models/session_model.h"

#include <QCoro/QCoroTask>

#include <optional>

class PreviousSessionsService;

// The history screen's controller, created with the route "previousSessions": the user's
// sessions in the back-end's order (less those deleted since) and the calls the screen's
// actions make. Failures are rethrown as they come; a load or delete answered after the
// controller was disposed changes nothing and ends with OwnerGone.
class PreviousSessionsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the history route")
    Q_PROPERTY(ListModelBase *sessions READ sessions CONSTANT)

public:
    // Takes its service from the locator (the route table creates it so).
    explicit PreviousSessionsController(QObject *parent = nullptr);
    explicit PreviousSessionsController(PreviousSessionsService *service, QObject *parent = nullptr);

    RecordListModel<SessionModel> *sessions() const { return m_sessions; }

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
    RecordListModel<SessionModel> *const m_sessions = new RecordListModel<SessionModel>(this);
};
