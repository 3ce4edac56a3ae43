/*
 * Drives the history screen and the sheets it opens. The screen state loads the session list
 * through its controller and opens an action dialog for a tapped card. A dialog row either checks
 * the resume data or closes the dialog and opens a restart or delete sheet, whose state object is
 * parented to the screen state. Each sheet runs its back-end action, keeps busy flags for its
 * page, and acts on the answer only while its own overlay and the screen's route are both still
 * open. Failures show as bottom toasts, except the sign-in expiry.
 */
#include "features/previous_sessions/views/previous_sessions_view_state.h"

#include "core/controllers/follow_controller_rows.h"
#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/ui/widgets/toast_service.h"
#include "features/new_session/engine/models/new_session_started_view_arguments.h"
#include "features/previous_sessions/controllers/previous_sessions_controller.h"
#include "features/previous_sessions/previous_sessions_routes.h"

using namespace Qt::StringLiterals;

namespace {

void openPlayer(NavigationService *navigation, const NewSessionStartedViewArguments &arguments)
{
    // The player replaces every route above the first one, so going back from it skips the history
    // screen.
    navigation->pushNamedAndRemoveUntilFirst(PreviousSessionsRoutes::targets().player, arguments.toVariantMap());
}

// A failure of an action as a bottom toast; the sign-in expiry shows its own dialog instead.
void showFailure(const Failure &failure)
{
    if (!failure.isUnauthorized)
        showToast(failure.message, ToastGravity::Bottom);
}

}  // namespace

// --- Sheets ------------------------------------------------------------------------------

HistorySheetState::HistorySheetState(PreviousSessionsController *controller, NavigationService *navigation, int routeId,
                                     qint64 sessionId, QObject *parent)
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

void HistorySheetState::reactToFailure(const Failure &failure)
{
    if (!isOpen())
        return;
    // An expired sign-in leaves the sheet open, and showFailure below shows nothing for it either.
    if (!failure.isUnauthorized)
        close();
    showFailure(failure);
}

void HistorySheetState::close()
{
    // Guarded, so closing twice, or after the overlay was dismissed some other way, sends no close
    // for an overlay that is already gone.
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
    // Either restart running blocks both rows. A failed-only tap is dropped when there are no
    // wrong answers (wrongAnswers 0 makes failedEnabled false). Nothing runs without a controller
    // or once the sheet has closed.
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
    // A sheet closed meanwhile (or gone with its screen) takes no reaction at all.
    return runAction(this, m_controller->restartSession(m_sessionId, failedOnly))
        .busy([this, failedOnly](bool busy) { setBusy(failedOnly, busy); })
        .onSuccess([this](qint64 newSessionId) {
            // The same four fields that checkResume fills from stored data, here as a fresh start:
            // no resume, page 0 and false.
            if (isOpen() && isScreenShown())
                openPlayer(m_navigation, {newSessionId, false, 0, false});
        })
        .onFailure([this](const Failure &failure) { reactToFailure(failure); })
        .start();
}

DeleteSessionSheetState::DeleteSessionSheetState(PreviousSessionsController *controller, NavigationService *navigation,
                                                 int routeId, qint64 sessionId, QObject *parent)
    : HistorySheetState(controller, navigation, routeId, sessionId, parent)
{
}

void DeleteSessionSheetState::confirm()
{
    // One deletion at a time; nothing runs without a controller or after the sheet has closed.
    if (m_busy || !m_controller || !isOpen())
        return;
    runDelete();
}

QCoro::Task<void> DeleteSessionSheetState::runDelete()
{
    return runAction(this, m_controller->deleteSession(m_sessionId))
        .busy([this](bool busy) {
            m_busy = busy;
            emit changed();
        })
        .onSuccess([this](bool deleted) {
            // A false answer, or a sheet or screen gone in the meantime, changes nothing;
            // otherwise the sheet closes before the toast shows.
            if (deleted && isOpen() && isScreenShown()) {
                close();
                showToast(PreviousSessionsViewState::sessionDeleted, ToastGravity::Bottom);
            }
        })
        .onFailure([this](const Failure &failure) { reactToFailure(failure); })
        .start();
}

// --- Screen ------------------------------------------------------------------------------

PreviousSessionsViewState::PreviousSessionsViewState(QObject *parent) : ListScreenState(parent) {}

void PreviousSessionsViewState::setController(PreviousSessionsController *controller)
{
    if (followControllerAndRows(this, m_controller, controller, &PreviousSessionsController::sessions))
        emit changed();
}

bool PreviousSessionsViewState::isListLoading() const
{
    // Without a controller the list counts as not loading and as empty.
    return m_controller && m_controller->isBusy();
}

bool PreviousSessionsViewState::isListEmpty() const
{
    return !m_controller || m_controller->sessions()->isEmpty();
}

ListScreenState::LoadStep PreviousSessionsViewState::loadStep()
{
    // The lambda reads m_controller when it runs, not when it is made; canLoad is false while
    // there is no controller.
    return [this] { return m_controller->getSessions(); };
}

bool PreviousSessionsViewState::isShown() const
{
    return m_route.isOpen();
}

QList<SessionAction> PreviousSessionsViewState::dialogEntries(const QString &state)
{
    QList<SessionAction> entries;
    // "EnCours" gives Resume, Restart, Delete; "Terminee" gives Restart, Delete; "Abandonnee" or
    // any other text gives Delete only.
    if (state == "EnCours"_L1)
        entries.append(SessionAction::Resume);
    if (state == "Terminee"_L1 || state == "EnCours"_L1)
        entries.append(SessionAction::Restart);
    entries.append(SessionAction::Delete);
    return entries;
}

void PreviousSessionsViewState::openActions(qint64 sessionId, const QString &state, int wrongAnswers)
{
    // Ignored while a dialog is open, so a second tap cannot overwrite the session fields the open
    // dialog relies on.
    if (!isShown() || m_route.navigation()->isOverlayOpen(m_dialogId))
        return;
    m_dialogSessionId = sessionId;
    m_dialogState = state;
    m_dialogWrongAnswers = wrongAnswers;
    // The fields are set before the dialog opens because dialogRows and runAction read them later;
    // the dialog gets this object as "viewState".
    m_dialogId = m_route.navigation()->openOverlay(actionDialogUrl, {{u"viewState"_s, QVariant::fromValue(this)}});
}

QVariantList PreviousSessionsViewState::dialogRows() const
{
    const QString icons = u"qrc:/Kavro/Features/PreviousSessions/assets/icons/"_s;
    QVariantList rows;
    // The rows follow dialogEntries, so each row offers an action that runAction accepts; "action"
    // carries the enum as an int.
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
    // The overlay's id is stored on the sheet, so the sheet's isOpen and close follow that
    // overlay.
    sheet->setOverlayId(m_route.navigation()->openOverlay(url, {{u"sheet"_s, QVariant::fromValue(sheet)}}));
}

void PreviousSessionsViewState::runAction(SessionActionNs::SessionAction action)
{
    // A row counts only while the dialog is open and only if dialogEntries offers it for the
    // dialog's state; for example, Resume for "Terminee" is dropped.
    if (!m_route.navigation()->isOverlayOpen(m_dialogId) || !dialogEntries(m_dialogState).contains(action))
        return;
    switch (action) {
    case SessionAction::Resume:
        // Resume leaves the dialog open, so a toast shows over it.
        resume();
        return;
    case SessionAction::Restart:
        // The dialog closes before the sheet opens; the sheet is parented to this state and goes
        // with it.
        m_route.navigation()->closeOverlay(m_dialogId);
        openSheet(restartSheetUrl, new RestartSessionSheetState(m_controller, m_route.navigation(), m_route.routeId(),
                                                                m_dialogSessionId, m_dialogWrongAnswers, this));
        return;
    case SessionAction::Delete:
        m_route.navigation()->closeOverlay(m_dialogId);
        openSheet(deleteSheetUrl, new DeleteSessionSheetState(m_controller, m_route.navigation(), m_route.routeId(),
                                                              m_dialogSessionId, this));
        return;
    }
}

void PreviousSessionsViewState::resume()
{
    // A check already running, or a controller gone, ends here. The call below is the free
    // runAction helper, not this member.
    if (m_resuming || !m_controller)
        return;
    ::runAction(this, checkResume(m_controller, m_dialogSessionId))
        .busy(&PreviousSessionsViewState::setResuming)
        .onFailure([this](const Failure &failure) {
            // Damaged resume data: the engine's failure; the dialog and the list stay usable.
            if (isShown())
                showFailure(failure);
        })
        .start();
}

QCoro::Task<void> PreviousSessionsViewState::checkResume(PreviousSessionsController *controller, qint64 sessionId)
{
    // The four checks run one after another, each awaited through alive with this object.
    const std::optional<qint64> storedId = co_await alive(this, controller->getResumableSessionID());
    const std::optional<int> storedPage = co_await alive(this, controller->getResumeSessionLastPage());
    const std::optional<bool> storedFlag = co_await alive(this, controller->getResumeSessionIsLastQuestionAnswered());
    const bool filesExist = co_await alive(this, controller->areAllRequiredFilesExist());
    // The screen may have closed during the awaits; then nothing opens and no toast shows.
    if (!isShown())
        co_return;
    // Resume needs all three stored keys, all four files, and a stored id equal to this session;
    // for example, a stored id 41 for the tapped session 42 leads to the toast.
    if (storedId && storedPage && storedFlag && filesExist && *storedId == sessionId) {
        openPlayer(m_route.navigation(), {sessionId, true, *storedPage, *storedFlag});
        co_return;
    }
    // Any other outcome, missing data included, shows resumeElsewhere for 4000 ms.
    showToast(resumeElsewhere, ToastGravity::Bottom, resumeElsewhereDurationMs);
}
