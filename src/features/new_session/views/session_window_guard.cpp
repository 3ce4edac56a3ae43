#include "features/new_session/views/session_window_guard.h"

#include "core/navigation/navigation_service.h"
#include "core/platform/window_manager.h"
#include "core/service_locator/locator.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/views/question_clock.h"

using namespace Qt::StringLiterals;

namespace {

// The guard that holds the window's close button.
QPointer<QObject> closeGuardOwner;

}  // namespace

SessionWindowGuard::SessionWindowGuard(NewSessionController *controller, QuestionClock *clock,
                                       ResumePointSource resumePoint, std::function<bool()> isShown, QObject *parent)
    : QObject(parent), m_controller(controller), m_navigation(locator().get<NavigationService>()), m_clock(clock),
      m_resumePoint(std::move(resumePoint)), m_isShown(std::move(isShown))
{
}

SessionWindowGuard::~SessionWindowGuard()
{
    dispose();
}

void SessionWindowGuard::start()
{
    if (m_isStarted || m_isDisposed)
        return;
    m_isStarted = true;
    connect(AppLifecycle::instance(), &AppLifecycle::stateChanged, this, &SessionWindowGuard::onLifecycle);
    if (!locator().isRegistered<WindowManager>())
        return;
    m_windowManager = locator().get<WindowManager>();
    connect(m_windowManager, &WindowManager::closeRequested, this, &SessionWindowGuard::onCloseRequested);
    closeGuardOwner = this;
    m_windowManager->setPreventClose(true);
}

void SessionWindowGuard::dispose()
{
    if (m_isDisposed)
        return;
    m_isDisposed = true;
    disconnect(AppLifecycle::instance(), nullptr, this, nullptr);
    if (m_windowManager) {
        disconnect(m_windowManager, nullptr, this, nullptr);
        releaseCloseButton();
    }
}

void SessionWindowGuard::releaseCloseButton()
{
    if (!m_windowManager || closeGuardOwner != this)
        return;
    closeGuardOwner = nullptr;
    m_windowManager->setPreventClose(false);
}

QCoro::Task<void> SessionWindowGuard::saveResumeSessionData()
{
    const std::optional<ResumePoint> point = m_resumePoint();
    if (!point)
        co_return;
    m_controller->setInteractionDuration(point->questionId, point->elapsed);
    // Nothing of the player is touched after this point: the save outlives a player that
    // leaves (the quit sheet, the window closing).
    co_await m_controller->saveResumeSessionData(point->sessionId, point->page, point->isLastQuestionAnswered);
}

void SessionWindowGuard::onLifecycle(AppLifecycleState state)
{
    if (state == AppLifecycleState::Inactive) {
        m_clock->cancelTimer();
        m_clock->cancelAuthenticationTimer();
        saveResumeSessionData();
    } else {
        emit resumed();
    }
}

void SessionWindowGuard::onCloseRequested()
{
    if (!m_windowManager || !m_windowManager->isPreventClose() || m_isCloseDialogShown || !m_isShown())
        return;
    m_isCloseDialogShown = true;
    m_closeDialogId = m_navigation->openOverlay(closeDialogUrl, {{u"guard"_s, QVariant::fromValue(this)}});
    emit isCloseDialogShownChanged();
}

void SessionWindowGuard::closeDialogGone()
{
    if (!m_isCloseDialogShown)
        return;
    m_isCloseDialogShown = false;
    emit isCloseDialogShownChanged();
}

void SessionWindowGuard::confirmClose()
{
    if (!m_navigation->isOverlayOpen(m_closeDialogId))
        return;
    closeWindow();
}

QCoro::Task<void> SessionWindowGuard::closeWindow()
{
    QPointer<WindowManager> windowManager = m_windowManager;
    // The window goes once the resume data are on disk; a save already running (the window
    // went inactive as the dialog came up) is finished first, since saves run one at a time.
    co_await saveResumeSessionData();
    if (windowManager)
        windowManager->destroy();
}
