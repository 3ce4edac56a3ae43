#pragma once

#include "core/ui/widgets/list_screen_state.h"
#include "features/previous_sessions/controllers/previous_sessions_controller.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class NavigationService;
struct Failure;

namespace SessionActionNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(SessionAction)

// An entry of a session's action dialog.
enum class SessionAction { Resume, Restart, Delete };
Q_ENUM_NS(SessionAction)
}  // namespace SessionActionNs

using SessionAction = SessionActionNs::SessionAction;

// What a sheet of the history knows of the screen that opened it: the controller, the
// navigator and whether that screen's route is still open. The sheet counts as closed as soon
// as its overlay is gone (its own buttons, a drag, a tap outside or a navigation), and a late
// answer then changes nothing on it.
class HistorySheetState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qint64 sessionId READ sessionId CONSTANT)

public:
    qint64 sessionId() const { return m_sessionId; }
    void setOverlayId(int id) { m_overlayId = id; }
    bool isOpen() const;
    bool isScreenShown() const;
    // Closes the sheet.
    Q_INVOKABLE void close();

signals:
    void changed();

protected:
    HistorySheetState(PreviousSessionsController *controller, NavigationService *navigation, int routeId,
                      qint64 sessionId, QObject *parent);
    // A failed action of an open sheet: closes it (unless the sign-in expired) and shows the
    // failure; a closed sheet takes no reaction.
    void reactToFailure(const Failure &failure);

    QPointer<PreviousSessionsController> m_controller;
    NavigationService *m_navigation;
    const int m_routeId;
    const qint64 m_sessionId;
    int m_overlayId = -1;
};

// The restart sheet: "Toutes les questions" and "Questions où j'ai échoué" (only offered when
// the session has wrong answers). While one restart of the sheet runs, further taps send
// nothing, so one tap sequence creates one session on the back-end.
class RestartSessionSheetState : public HistorySheetState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the history screen")
    Q_PROPERTY(bool allBusy READ allBusy NOTIFY changed)
    Q_PROPERTY(bool failedBusy READ failedBusy NOTIFY changed)
    Q_PROPERTY(bool failedEnabled READ failedEnabled CONSTANT)

public:
    RestartSessionSheetState(PreviousSessionsController *controller, NavigationService *navigation, int routeId,
                             qint64 sessionId, int wrongAnswers, QObject *parent);

    bool allBusy() const { return m_allBusy; }
    bool failedBusy() const { return m_failedBusy; }
    bool failedEnabled() const { return m_wrongAnswers != 0; }

    // A tap on a row. The new session opens in the player in place of everything above the
    // first route; a failure closes the sheet and shows its message.
    Q_INVOKABLE void restart(bool failedOnly);

private:
    QCoro::Task<void> runRestart(bool failedOnly);
    void setBusy(bool failedOnly, bool busy);

    const int m_wrongAnswers;
    bool m_allBusy = false;
    bool m_failedBusy = false;
};

// The delete sheet: "Annuler" and "Supprimer". While the deletion runs the sheet takes no tap
// (it can still be dragged away or closed by a tap outside).
class DeleteSessionSheetState : public HistorySheetState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the history screen")
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    DeleteSessionSheetState(PreviousSessionsController *controller, NavigationService *navigation, int routeId,
                            qint64 sessionId, QObject *parent);

    bool busy() const { return m_busy; }
    Q_INVOKABLE void confirm();

private:
    QCoro::Task<void> runDelete();

    bool m_busy = false;
};

// The state of the history screen (route "previousSessions"): the list screen's load of the
// sessions and the actions a tap on a session's card leads to (the action dialog, resume, the
// restart and delete sheets). Made with its page while the route is the topmost one.
class PreviousSessionsViewState : public ListScreenState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PreviousSessionsController *controller READ controller WRITE setController NOTIFY changed)

public:
    static inline const QString actionDialogUrl = QStringLiteral(
        "qrc:/Kavro/Features/PreviousSessions/widgets/SessionActionDialog.qml");
    static inline const QString restartSheetUrl = QStringLiteral(
        "qrc:/Kavro/Features/PreviousSessions/widgets/RestartSessionSheet.qml");
    static inline const QString deleteSheetUrl = QStringLiteral(
        "qrc:/Kavro/Features/PreviousSessions/widgets/DeleteSessionSheet.qml");
    static inline const QString resumeElsewhere = QStringLiteral(
        "La reprise est uniquement possible sur le même appareil où la session a été démarrée");
    static inline const QString sessionDeleted = QStringLiteral("Session supprimée avec succès");
    static constexpr int resumeElsewhereDurationMs = 4000;

    explicit PreviousSessionsViewState(QObject *parent = nullptr);

    PreviousSessionsController *controller() const { return m_controller; }
    void setController(PreviousSessionsController *controller);

    // The entries the action dialog offers for a session state, in their order.
    static QList<SessionAction> dialogEntries(const QString &state);

    // A tap on a session's card: the action dialog "Sélectionnez l'action".
    Q_INVOKABLE void openActions(qint64 sessionId, const QString &state, int wrongAnswers);
    // The dialog's rows: label, icon and action of each entry.
    Q_INVOKABLE QVariantList dialogRows() const;
    // A tap on a dialog row.
    Q_INVOKABLE void runAction(SessionActionNs::SessionAction action);

protected:
    LoadStep loadStep() override;
    bool canLoad() const override { return !m_controller.isNull(); }
    bool isListLoading() const override;
    bool isListEmpty() const override;

private:
    // A second "Reprendre" while the check of the first runs is ignored.
    void resume();
    // Opens the player when this computer holds the session's resume data, else says so.
    QCoro::Task<void> checkResume(PreviousSessionsController *controller, qint64 sessionId);
    void setResuming(bool resuming) { m_resuming = resuming; }
    bool isShown() const;
    template<class Sheet>
    void openSheet(const QString &url, Sheet *sheet);

    QPointer<PreviousSessionsController> m_controller;
    bool m_resuming = false;

    // The session whose action dialog is open.
    int m_dialogId = -1;
    qint64 m_dialogSessionId = 0;
    QString m_dialogState;
    int m_dialogWrongAnswers = 0;
};
