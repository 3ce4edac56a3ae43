#include "features/previous_sessions/controllers/previous_sessions_controller.h"

#include "core/models/failure.h"
#include "core/service_locator/locator.h"
#include "features/previous_sessions/services/previous_sessions_service.h"

#include <QPointer>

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
    const QPointer<PreviousSessionsController> self(this);
    m_sessions.clear();
    changeState(ViewState::busy);
    QList<SessionModel> received;
    try {
        received = co_await m_service->getSessions();
    } catch (const Failure &) {
        if (self)
            changeState(ViewState::idle);
        throw;
    }
    if (!self)
        co_return;
    m_sessions.append(received);
    changeState(ViewState::idle);
}

QCoro::Task<bool> PreviousSessionsController::deleteSession(qint64 sessionId)
{
    const QPointer<PreviousSessionsController> self(this);
    const bool deleted = co_await m_service->deleteSession(sessionId);
    if (!deleted || !self)
        co_return deleted;
    m_sessions.removeId(sessionId);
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
