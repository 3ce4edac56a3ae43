#include "features/new_session/views/session_exit.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/toast_service.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/views/new_session_view_state.h"
#include "features/new_session/views/session_window_guard.h"

using namespace Qt::StringLiterals;

SessionExit::SessionExit(NewSessionViewState *player, NewSessionController *controller, SessionWindowGuard *windowGuard,
                         std::function<bool()> isShown)
    : QObject(player), m_player(player), m_controller(controller), m_navigation(locator().get<NavigationService>()),
      m_windowGuard(windowGuard), m_isShown(std::move(isShown))
{
}

void SessionExit::setTerminating(bool terminating)
{
    m_isTerminating = terminating;
    emit isTerminatingChanged();
}

// --- End of the session ---

void SessionExit::terminateSession(qint64 sessionId, bool isRevision)
{
    // A second "Terminer" or Enter while the end runs does nothing.
    if (m_isTerminating)
        return;
    setTerminating(true);
    runAction(m_player, submitAndTerminate(sessionId, isRevision))
        .onSuccess([this, isRevision](const SessionStatisticsModel &statistics) {
            if (!m_isShown())
                return;
            m_windowGuard->releaseCloseButton();
            setTerminating(false);
            if (isRevision)
                m_navigation->popUntilFirst();
            else
                m_navigation->pushNamedAndRemoveUntilFirst(u"sessionStatisticsView"_s,
                                                           {{u"statistics"_s, QVariant::fromValue(statistics)}});
        })
        .onFailure([this](const Failure &failure) {
            if (!m_isShown())
                return;
            setTerminating(false);
            if (!failure.isUnauthorized)
                showToast(failure.message, ToastGravity::Bottom);
        })
        .start();
}

QCoro::Task<SessionStatisticsModel> SessionExit::submitAndTerminate(qint64 sessionId, bool isRevision)
{
    NewSessionController *controller = m_controller;
    NewSessionViewState *player = m_player;
    if (!isRevision) {
        co_await alive(player, controller->submitAnswers(sessionId));
        // A player that left meanwhile ends the session no further.
        if (!m_isShown())
            throw OwnerGone{};
    }
    const SessionStatisticsModel statistics = co_await alive(player, controller->terminateSession(sessionId));
    co_return statistics;
}

// --- Quit sheet ---

void SessionExit::quitSession(const QVariantMap &sheetProperties)
{
    if (!m_isShown())
        return;
    m_quitSheetId = m_navigation->openOverlay(quitSheetUrl, sheetProperties);
}

void SessionExit::confirmQuit(BottomSheetFlags *sheet)
{
    if (!m_navigation->isOverlayOpen(m_quitSheetId))
        return;
    if (sheet)
        sheet->setBusy(true);
    m_windowGuard->releaseCloseButton();
    m_windowGuard->saveResumeSessionData();
    if (m_isShown())
        m_navigation->popUntilFirst();
}
