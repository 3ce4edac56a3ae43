/*
 * Records the name of each window call in order and keeps the pending ready callback and the close
 * switch. becomeReady() and requestClose() let a test play the system's part.
 */
#include "support/recording_window_manager.h"

void RecordingWindowManager::waitUntilReadyToShow(QSize size, std::function<void()> onReady)
{
    calls.append(QStringLiteral("waitUntilReadyToShow"));
    minimumSize = size;
    m_onReady = std::move(onReady);
}

void RecordingWindowManager::show()
{
    calls.append(QStringLiteral("show"));
}

void RecordingWindowManager::focus()
{
    calls.append(QStringLiteral("focus"));
}

void RecordingWindowManager::setPreventClose(bool prevent)
{
    calls.append(QStringLiteral("setPreventClose %1").arg(prevent));
    m_preventClose = prevent;
}

bool RecordingWindowManager::isPreventClose() const
{
    return m_preventClose;
}

void RecordingWindowManager::destroy()
{
    calls.append(QStringLiteral("destroy"));
    isDestroyed = true;
}

void RecordingWindowManager::becomeReady()
{
    // The callback is taken out before it runs, so each waitUntilReadyToShow callback runs at most
    // once, even if it calls becomeReady() again.
    if (m_onReady)
        std::exchange(m_onReady, nullptr)();
}

bool RecordingWindowManager::requestClose()
{
    // When closing is allowed, the window counts as destroyed without a "destroy" entry in calls;
    // otherwise closeRequested is emitted and false returned.
    if (!m_preventClose) {
        isDestroyed = true;
        return true;
    }
    emit closeRequested();
    return false;
}
