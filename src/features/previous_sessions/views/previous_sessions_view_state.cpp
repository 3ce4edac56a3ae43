#include "features/previous_sessions/views/previous_sessions_view_state.h"

#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/toast_service.h"
#include "features/new_session/models/new_session_started_view_arguments.h"
#include "features/previous_sessions/controllers/previous_sessions_controller.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString playerRoute = u"newSessionStarted"_s;

void openPlayer(NavigationService *navigation, const NewSessionStartedViewArguments &arguments)
{
    navigation->pushNamedAndRemoveUntilFirst(playerRoute, arguments.toVariantMap());
}

// A failure of an action as a bottom toast; the sign-in expiry shows its own dialog instead.
void showFailure(const Failure &failure)
{
    if (!failure.isUnauthorized)
        showToast(failure.message, ToastGravity::Bottom);
}

}  // namespace

// --- Sheets ------------------------------------------------------------------------------

HistorySheetState::HistorySheetState(PreviousSessionsController *controller, NavigationService *navigation,
                                     int routeId, qint64 sessionId, QObject *parent)
    : QObject(parent), m_controller(controller), m_navigation(navigation), m_routeId(routeId), m_sessionId(sessionId)
{
}

bool HistorySheetState::isOpen() const
{
    return m_navigation->isOverlayOpen(m_overlayId);
}

bool HistorySheetState::isScreenShown() const
{
    return m_navigation->isRouteOpen(m_routeId);
}

void HistorySheetState::close()
{
    if (isOpen())
        m_navigation->closeOverlay(m_overlayId);
}

RestartSessionSheetState::RestartSessionSheetState(PreviousSessionsController *controller,
                                                   NavigationService *navigation, int routeId, qint64 sessionId,
                                                   int wrongAnswers, QObject *parent)
    : HistorySheetState(controller, navigation, routeId, sessionId, parent), m_wrongAnswers(wrongAnswers)
{
}

void RestartSessionSheetState::restart(bool failedOnly)
{
    if (m_allBusy || m_failedBusy || (failedOnly && !failedEnabled()) || !m_controller || !isOpen())
        return;
    runRestart(failedOnly);
}

void RestartSessionSheetState::setBusy(bool failedOnly, bool busy)
{
    (failedOnly ? m_failedBusy : m_allBusy) = busy;
    emit changed();
}

QCoro::Task<void> RestartSessionSheetState::runRestart(bool failedOnly)
{
    const QPointer<RestartSessionSheetState> self(this);
    PreviousSessionsController *controller = m_controller;
    const qint64 sessionId = m_sessionId;
    setBusy(failedOnly, true);
    std::optional<Failure> failure;
    qint64 newSessionId = 0;
    try {
        newSessionId = co_await controller->restartSession(sessionId, failedOnly);
    } catch (const Failure &caught) {
        failure = caught;
    }
    // A sheet closed meanwhile (or gone with its screen) takes no reaction at all.
    if (!self || !isOpen())
        co_return;
    setBusy(failedOnly, false);
    if (failure) {
        if (!failure->isUnauthorized)
            close();
        showFailure(*failure);
        co_return;
    }
    if (isScreenShown())
        openPlayer(m_navigation, {newSessionId, false, 0, false});
}

DeleteSessionSheetState::DeleteSessionSheetState(PreviousSessionsController *controller,
                                                 NavigationService *navigation, int routeId, qint64 sessionId,
                                                 QObject *parent)
    : HistorySheetState(controller, navigation, routeId, sessionId, parent)
{
}

void DeleteSessionSheetState::confirm()
{
    if (m_busy || !m_controller || !isOpen())
        return;
    runDelete();
}

QCoro::Task<void> DeleteSessionSheetState::runDelete()
{
    const QPointer<DeleteSessionSheetState> self(this);
    PreviousSessionsController *controller = m_controller;
    const qint64 sessionId = m_sessionId;
    m_busy = true;
    emit changed();
    std::optional<Failure> failure;
    bool deleted = false;
    try {
        deleted = co_await controller->deleteSession(sessionId);
    } catch (const Failure &caught) {
        failure = caught;
    }
    if (!self || !isOpen())
        co_return;
    m_busy = false;
    emit changed();
    if (failure) {
        if (!failure->isUnauthorized)
            close();
        showFailure(*failure);
        co_return;
    }
    if (deleted && isScreenShown()) {
        close();
        showToast(PreviousSessionsViewState::sessionDeleted, ToastGravity::Bottom);
    }
}

// --- Screen ------------------------------------------------------------------------------

PreviousSessionsViewState::PreviousSessionsViewState(QObject *parent)
    : QObject(parent), m_navigation(locator().get<NavigationService>()), m_routeId(m_navigation->currentRouteId())
{
}

void PreviousSessionsViewState::setController(PreviousSessionsController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    emit changed();
}

bool PreviousSessionsViewState::isShown() const
{
    return m_navigation->isRouteOpen(m_routeId);
}

QList<SessionAction> PreviousSessionsViewState::dialogEntries(const QString &state)
{
    QList<SessionAction> entries;
    if (state == "EnCours"_L1)
        entries.append(SessionAction::Resume);
    if (state == "Terminee"_L1 || state == "EnCours"_L1)
        entries.append(SessionAction::Restart);
    entries.append(SessionAction::Delete);
    return entries;
}

void PreviousSessionsViewState::getSessions()
{
    // The load starts after the current frame: the screen first shows with an idle
    // controller and an empty list.
    QTimer::singleShot(0, this, [this] { load(); });
}

QCoro::Task<void> PreviousSessionsViewState::load()
{
    const QPointer<PreviousSessionsViewState> self(this);
    PreviousSessionsController *controller = m_controller;
    if (!controller)
        co_return;
    m_hasError = false;
    std::optional<Failure> failure;
    try {
        co_await controller->getSessions();
    } catch (const Failure &caught) {
        failure = caught;
    }
    if (!self || !failure)
        co_return;
    m_hasError = true;
    m_errorMessage = failure->message;
    emit changed();
}

void PreviousSessionsViewState::openActions(qint64 sessionId, const QString &state, int wrongAnswers)
{
    if (!isShown() || m_navigation->isOverlayOpen(m_dialogId))
        return;
    m_dialogSessionId = sessionId;
    m_dialogState = state;
    m_dialogWrongAnswers = wrongAnswers;
    m_dialogId = m_navigation->openOverlay(actionDialogUrl, {{u"viewState"_s, QVariant::fromValue(this)}});
}

QVariantList PreviousSessionsViewState::dialogRows() const
{
    const QString icons = u"qrc:/Kavro/Features/PreviousSessions/assets/icons/"_s;
    QVariantList rows;
    for (const SessionAction action : dialogEntries(m_dialogState)) {
        QString label;
        QString icon;
        switch (action) {
        case SessionAction::Resume:
            label = u"Reprendre"_s;
            icon = u"play_circle.svg"_s;
            break;
        case SessionAction::Restart:
            label = u"Recommencer"_s;
            icon = u"restart.svg"_s;
            break;
        case SessionAction::Delete:
            label = u"Supprimer"_s;
            icon = u"delete.svg"_s;
            break;
        }
        rows.append(QVariantMap{{u"label"_s, label}, {u"icon"_s, icons + icon}, {u"action"_s, int(action)}});
    }
    return rows;
}

template<class Sheet>
void PreviousSessionsViewState::openSheet(const QString &url, Sheet *sheet)
{
    sheet->setOverlayId(m_navigation->openOverlay(url, {{u"sheet"_s, QVariant::fromValue(sheet)}}));
}

void PreviousSessionsViewState::runAction(SessionActionNs::SessionAction action)
{
    if (!m_navigation->isOverlayOpen(m_dialogId) || !dialogEntries(m_dialogState).contains(action))
        return;
    switch (action) {
    case SessionAction::Resume:
        resume();
        return;
    case SessionAction::Restart:
        m_navigation->closeOverlay(m_dialogId);
        openSheet(restartSheetUrl, new RestartSessionSheetState(m_controller, m_navigation, m_routeId,
                                                                m_dialogSessionId, m_dialogWrongAnswers, this));
        return;
    case SessionAction::Delete:
        m_navigation->closeOverlay(m_dialogId);
        openSheet(deleteSheetUrl,
                  new DeleteSessionSheetState(m_controller, m_navigation, m_routeId, m_dialogSessionId, this));
        return;
    }
}

QCoro::Task<void> PreviousSessionsViewState::resume()
{
    if (m_resuming || !m_controller)
        co_return;
    const QPointer<PreviousSessionsViewState> self(this);
    PreviousSessionsController *controller = m_controller;
    const qint64 sessionId = m_dialogSessionId;
    m_resuming = true;
    std::optional<qint64> storedId;
    std::optional<int> storedPage;
    std::optional<bool> storedFlag;
    bool filesExist = false;
    std::optional<Failure> failure;
    try {
        storedId = co_await controller->getResumableSessionID();
        storedPage = co_await controller->getResumeSessionLastPage();
        storedFlag = co_await controller->getResumeSessionIsLastQuestionAnswered();
        filesExist = co_await controller->areAllRequiredFilesExist();
    } catch (const Failure &caught) {
        failure = caught;
    }
    if (!self)
        co_return;
    m_resuming = false;
    if (!isShown())
        co_return;
    if (failure) {
        // Damaged resume data: the engine's failure; the dialog and the list stay usable.
        showFailure(*failure);
        co_return;
    }
    if (storedId && storedPage && storedFlag && filesExist && *storedId == sessionId) {
        openPlayer(m_navigation, {sessionId, true, *storedPage, *storedFlag});
        co_return;
    }
    showToast(resumeElsewhere, ToastGravity::Bottom, resumeElsewhereDurationMs);
}
