#pragma once

#include "core/platform/window_manager.h"

#include <QStringList>

// Window manager for tests: records the calls in order ("show", "focus", "destroy", ...);
// becomeReady() runs the callback of waitUntilReadyToShow; requestClose() acts as the
// close button.
class RecordingWindowManager : public WindowManager
{
    Q_OBJECT

public:
    using WindowManager::WindowManager;

    void waitUntilReadyToShow(QSize minimumSize, std::function<void()> onReady) override;
    void show() override;
    void focus() override;
    void setPreventClose(bool prevent) override;
    bool isPreventClose() const override;
    void destroy() override;

    void becomeReady();
    // True when the window would close.
    bool requestClose();

    QStringList calls;
    std::optional<QSize> minimumSize;
    bool isDestroyed = false;

private:
    std::function<void()> m_onReady;
    bool m_preventClose = false;
};
