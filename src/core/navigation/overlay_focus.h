#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class NavigationService;

// The keys around the navigator's overlays (its sheets and dialogs). A popup takes the keys and
// gives them back with a reason of its own, which is neither a click's nor Tab's: the control
// that takes them shows no ring, and a focus follower cannot tell whether the keyboard brought
// them. So an overlay opened from the keyboard (the keyboard is in use, FocusOwner says) shows
// the ring on the control it opens on, and the item that held the keys as it opened takes
// them back as soon as the overlay starts to leave: with Tab's reason when
// the keyboard had reached it (its ring shows again, its list scrolls to it), with a popup's
// reason otherwise (no ring, no scroll).
// The keys stay where Qt put them when the route the overlay opened over is no longer the
// topmost one (the overlay closed because a route came or went), when that item has gone or is
// hidden or disabled now, and when another popup took them meanwhile (a dialog that opened as
// the sheet closed). An overlay opened from an entry of a menu gives the keys back to the
// control that opened the menu, the menu being gone.
class OverlayFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Watches `popup` (a Popup of the window that holds `view`), which is about to open.
    Q_INVOKABLE static void watch(QObject *popup, QQuickItem *view);
};

// One watched overlay and the item that held the keys as it opened. It goes with the popup.
class OverlayFocusWatch : public QObject
{
    Q_OBJECT

public:
    // `byKeyboard`: the keyboard was in use as the popup opened.
    OverlayFocusWatch(QObject *popup, QQuickItem *opener, bool byKeyboard, NavigationService *navigation);

public slots:
    // The popup is in place.
    void opened();
    // The popup starts to leave: it has let the keys go.
    void leaving();
    // The popup has closed (Qt has given the keys back to the window's content).
    void closed();

private:
    // Gives the keys back to the opener when it can take them and no other popup holds them.
    void giveBack();

    QObject *const m_popup;
    QPointer<QQuickItem> m_opener;
    QPointer<NavigationService> m_navigation;
    bool m_byKeyboard;
    int m_routeId;
};
