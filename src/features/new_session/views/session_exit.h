#pragma once

#include "features/new_session/engine/models/session_statistics_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class BottomSheetFlags;
class NavigationService;
class NewSessionController;
class NewSessionViewState;
class SessionWindowGuard;

// The player's two ways out of a running session. The end ("Terminer"): the answers of a
// "Classique" session are sent, the session is terminated on the back-end, then its statistics
// open ("Classique") or the first route shows again ("Revision"); a failure shows its toast
// (none for an expired sign-in) and the player stays. One end runs at a time. The quit sheet:
// its "Confirmer" saves the resume data and goes back to the first route. Both let go of the
// window's close button before they leave; nothing moves once the player has gone.
class SessionExit : public QObject
{
    Q_OBJECT

public:
    // The work belongs to `player` (it stops once the player's route has left); `isShown` tells
    // whether the player is still on screen.
    SessionExit(NewSessionViewState *player, NewSessionController *controller, SessionWindowGuard *windowGuard,
                std::function<bool()> isShown);

    bool isTerminating() const { return m_isTerminating; }
    void terminateSession(qint64 sessionId, bool isRevision);

    // Opens the quit sheet with its properties (the player it binds to).
    void quitSession(const QVariantMap &sheetProperties);
    // "Confirmer" of the quit sheet: nothing once the sheet has gone; the sheet shows its
    // spinner while it leaves with the player.
    void confirmQuit(BottomSheetFlags *sheet);

    static inline const QString quitSheetUrl = QStringLiteral(
        "qrc:/Kavro/Features/NewSession/widgets/QuitSessionSheet.qml");

signals:
    void isTerminatingChanged();

private:
    void setTerminating(bool terminating);
    QCoro::Task<SessionStatisticsModel> submitAndTerminate(qint64 sessionId, bool isRevision);

    NewSessionViewState *const m_player;
    NewSessionController *const m_controller;
    NavigationService *const m_navigation;
    SessionWindowGuard *const m_windowGuard;
    const std::function<bool()> m_isShown;
    bool m_isTerminating = false;
    int m_quitSheetId = 0;
};
