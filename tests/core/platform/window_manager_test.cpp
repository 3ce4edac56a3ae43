/*
 * Checks the window manager against a real QQuickWindow: the ready callback runs later with the
 * minimum size already set, closing the window emits closeRequested and keeps it shown only while
 * close is prevented, and destroy closes it regardless.
 */
#include "core/platform/window_manager.h"

#include "support/test_support.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <gtest/gtest.h>

class QuickWindowManagerTest : public ::testing::Test
{
protected:
    QQuickWindow m_window;
    // Declared after m_window, so the window already exists when the manager is built with its
    // address.
    QuickWindowManager m_manager{&m_window};
};

TEST_F(QuickWindowManagerTest, ReadyCallbackRunsLaterWithTheMinimumSizeApplied)
{
    bool called = false;
    m_manager.waitUntilReadyToShow(QSize(370, 700), [&] {
        called = true;
        m_manager.show();
        m_manager.focus();
    });
    // The callback must not run synchronously inside waitUntilReadyToShow.
    EXPECT_FALSE(called);

    ASSERT_TRUE(testsupport::waitFor([&] { return called; }));
    EXPECT_EQ(m_window.minimumSize(), QSize(370, 700));
    EXPECT_TRUE(m_window.isVisible());
}

TEST_F(QuickWindowManagerTest, CloseButtonOnlyAsksWhileCloseIsPrevented)
{
    QSignalSpy closeRequests(&m_manager, &WindowManager::closeRequested);
    m_manager.show();

    m_manager.setPreventClose(true);
    EXPECT_TRUE(m_manager.isPreventClose());
    m_window.close();
    // While close is prevented, a close attempt leaves the window shown and emits exactly one
    // closeRequested.
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(closeRequests.count(), 1);

    m_manager.setPreventClose(false);
    EXPECT_FALSE(m_manager.isPreventClose());
    m_window.close();
    EXPECT_FALSE(m_window.isVisible());
    // The count stays at 1 because an allowed close emits nothing.
    EXPECT_EQ(closeRequests.count(), 1);
}

TEST_F(QuickWindowManagerTest, DestroyClosesEvenWhileCloseIsPrevented)
{
    QSignalSpy closeRequests(&m_manager, &WindowManager::closeRequested);
    m_manager.show();
    m_manager.setPreventClose(true);

    m_manager.destroy();

    EXPECT_FALSE(m_window.isVisible());
    // Destroy closes the window without asking first, so no closeRequested is emitted.
    EXPECT_EQ(closeRequests.count(), 0);
}
