#include "features/previous_sessions/controllers/previous_sessions_controller.h"

#include "core/controllers/owner_action.h"
#include "core/service_locator/locator.h"
#include "features/previous_sessions/services/previous_sessions_service.h"

PreviousSessionsController::PreviousSessionsController(QObject *parent)
    : PreviousSessionsController(locator().get<PreviousSessionsService>(), parent)
{
}

PreviousSessionsController::PreviousSessionsController(PreviousSessionsService *service, QObject *parent)
    : BaseController(parent), m_service(service)
{
}

QCoro::Task<void> PreviousSessionsController::getSessions()
{
    m_sessions->clear();
    BusyScope busy(this, &BaseController::setBusy);
    const QList<SessionModel> received = co_await alive(this, m_service->getSessions());
    m_sessions->append(received);
}

QCoro::Task<bool> PreviousSessionsController::deleteSession(qint64 sessionId)
{
    const bool deleted = co_await alive(this, m_service->deleteSession(sessionId));
    if (!deleted)
        co_return false;
    m_sessions->removeAll([sessionId](const SessionModel &session) { return session.id == sessionId; });
    notifyListeners();
    co_return true;
}

QCoro::Task<qint64> PreviousSessionsController::restartSession(qint64 sessionId, bool failedOnly)
{
    co_return co_await m_service->restartSession(sessionId, failedOnly);
}

QCoro::Task<std::optional<qint64>> PreviousSessionsController::getResumableSessionID()
{
    co_return co_await m_service->getResumableSessionID();
}

QCoro::Task<std::optional<int>> PreviousSessionsController::getResumeSessionLastPage()
{
    co_return co_await m_service->getResumeSessionLastPage();
}

QCoro::Task<std::optional<bool>> PreviousSessionsController::getResumeSessionIsLastQuestionAnswered()
{
    co_return co_await m_service->getResumeSessionIsLastQuestionAnswered();
}

QCoro::Task<bool> PreviousSessionsController::areAllRequiredFilesExist()
{
    co_return co_await m_service->areAllRequiredFilesExist();
}
