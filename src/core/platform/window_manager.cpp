/*
 * Wraps the application's Qt Quick window. An event filter turns its close events into
 * closeRequested while closing is prevented, and destroy sets a flag that lets closing through.
 */
#include "core/platform/window_manager.h"

#include <QQuickWindow>
#include <QTimer>

QuickWindowManager::QuickWindowManager(QQuickWindow *window, QObject *parent) : WindowManager(parent), m_window(window)
{
    Q_ASSERT(window);
    // The filter is what makes setPreventClose take effect. If the window is deleted, m_window
    // becomes null and the later calls do nothing.
    window->installEventFilter(this);
}

void QuickWindowManager::waitUntilReadyToShow(QSize minimumSize, std::function<void()> onReady)
{
    // The window exists once the root view is created; the callback runs from the event loop
    // so that start-up goes on without waiting for it.
    QTimer::singleShot(0, this, [this, minimumSize, onReady = std::move(onReady)] {
        if (!m_window)
            return;
        m_window->setMinimumSize(minimumSize);
        onReady();
    });
}

void QuickWindowManager::show()
{
    if (m_window)
        m_window->show();
}

void QuickWindowManager::focus()
{
    if (m_window)
        m_window->requestActivate();
}

void QuickWindowManager::setPreventClose(bool prevent)
{
    m_preventClose = prevent;
}

bool QuickWindowManager::isPreventClose() const
{
    return m_preventClose;
}

void QuickWindowManager::destroy()
{
    m_destroying = true;
    if (m_window)
        m_window->close();
}

bool QuickWindowManager::eventFilter(QObject *watched, QEvent *event)
{
    // Only close events of the managed window are held back. Once destroy has set its flag, it
    // stays set, so every later close passes.
    if (event->type() == QEvent::Close && watched == m_window && m_preventClose && !m_destroying) {
        // The ignored event keeps the window open; whoever handles closeRequested decides whether
        // to call destroy.
        event->ignore();
        emit closeRequested();
        return true;
    }
    return WindowManager::eventFilter(watched, event);
}
