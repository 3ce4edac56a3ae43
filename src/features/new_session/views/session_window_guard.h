#pragma once

#include "core/platform/app_lifecycle.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class NavigationService;
class NewSessionController;
class QuestionClock;
class WindowManager;

// Where a running session stands, as its resume data keep it.
struct ResumePoint
{
    qint64 sessionId = 0;
    qint64 questionId = 0;
    int page = 0;
    bool isLastQuestionAnswered = false;
    int elapsed = 0;
};

// What keeps a running session safe while the player is open: the application's life cycle
// (going inactive stops both clocks and saves the resume data; coming back is announced), the
// window's close button (intercepted while the player is open; a press asks through the close
// dialog, whose "Fermer" closes the window once the resume data are on disk) and the resume
// save itself.
//
// Only the player that switched the interception on switches it off, so that a player that
// opens while another is leaving keeps it.
class SessionWindowGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the player")
    Q_PROPERTY(bool isCloseDialogShown READ isCloseDialogShown NOTIFY isCloseDialogShownChanged)

public:
    // The session's resume point, none while nothing is to be saved (the questions not loaded,
    // the load failed, the player gone).
    using ResumePointSource = std::function<std::optional<ResumePoint>()>;

    SessionWindowGuard(NewSessionController *controller, QuestionClock *clock, ResumePointSource resumePoint,
                       std::function<bool()> isShown, QObject *parent = nullptr);
    ~SessionWindowGuard() override;

    // Registers for the life cycle and, where there is a window manager, switches the
    // interception of the close button on.
    void start();
    // Lets go of both, once.
    void dispose();
    // The end and quit roads let go of the close button before they leave.
    void releaseCloseButton();

    bool isCloseDialogShown() const { return m_isCloseDialogShown; }

    // Stores the clock into the current interaction and saves the resume data; the first step
    // runs before the call returns. Awaiting it waits for the save to be on disk.
    QCoro::Task<void> saveResumeSessionData();

    // The close dialog has gone, however it went.
    Q_INVOKABLE void closeDialogGone();
    // "Fermer" of the close dialog: saves, then closes the window; nothing once it has gone.
    Q_INVOKABLE void confirmClose();

    static inline const QString closeDialogUrl = QStringLiteral(
        "qrc:/Kavro/Features/NewSession/widgets/CloseAppDialog.qml");

signals:
    void isCloseDialogShownChanged();
    // The application has the user's attention again.
    void resumed();

private:
    void onLifecycle(AppLifecycleState state);
    void onCloseRequested();
    QCoro::Task<void> closeWindow();

    NewSessionController *const m_controller;
    NavigationService *const m_navigation;
    QuestionClock *const m_clock;
    const ResumePointSource m_resumePoint;
    const std::function<bool()> m_isShown;
    QPointer<WindowManager> m_windowManager;
    bool m_isCloseDialogShown = false;
    int m_closeDialogId = 0;
    bool m_isStarted = false;
    bool m_isDisposed = false;
};
