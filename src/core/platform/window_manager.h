#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>

class QQuickWindow;

// The desktop application window: start-up shows it at its minimum size, and the session
// player intercepts the close button to save its resume data before the window goes.
class WindowManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Applies the minimum size (logical pixels) once the window can be shown, then calls
    // onReady; returns at once.
    virtual void waitUntilReadyToShow(QSize minimumSize, std::function<void()> onReady) = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
    // While on, the close button only emits closeRequested and the window stays.
    virtual void setPreventClose(bool prevent) = 0;
    virtual bool isPreventClose() const = 0;
    // Closes the window whatever setPreventClose says.
    virtual void destroy() = 0;

Q_SIGNALS:
    void closeRequested();
};

// The window manager over the application's Qt Quick window.
class QuickWindowManager : public WindowManager
{
    Q_OBJECT

public:
    explicit QuickWindowManager(QQuickWindow *window, QObject *parent = nullptr);

    void waitUntilReadyToShow(QSize minimumSize, std::function<void()> onReady) override;
    void show() override;
    void focus() override;
    void setPreventClose(bool prevent) override;
    bool isPreventClose() const override;
    void destroy() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickWindow> m_window;
    bool m_preventClose = false;
    bool m_destroying = false;
};
