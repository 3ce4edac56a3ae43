#include "core/navigation/overlay_focus.h"

#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/focus_owner.h"
#include "core/ui/keyboard_focus.h"
#include "core/ui/quick_types.h"

#include <QMetaMethod>
#include <QQuickWindow>

namespace {

// The control an overlay opened from `focused` gives the keys back to: `focused` itself, or, when
// it is an entry of a menu (which closes as the entry is chosen), the control that held the keys
// as the menu opened (else the item the menu stands on).
QQuickItem *openerOf(QQuickItem *focused)
{
    const QObject *popup = QuickTypes::popupOf(focused);
    if (!QuickTypes::isMenu(popup))
        return focused;
    if (QQuickItem *opener = FocusOwner::instance()->openerOf(popup))
        return opener;
    auto *control = qobject_cast<QQuickItem *>(popup->property(QuickTypes::names::parent).value<QObject *>());
    return control ? control : focused;
}

// Calls `slot` of `receiver` on each `signal` of `sender` (a QML type's signal, known by name).
void follow(QObject *sender, const char *signal, QObject *receiver, const char *slot)
{
    const int signalIndex = sender->metaObject()->indexOfSignal(signal);
    const int slotIndex = receiver->metaObject()->indexOfSlot(slot);
    if (signalIndex >= 0 && slotIndex >= 0)
        QObject::connect(sender, sender->metaObject()->method(signalIndex), receiver,
                         receiver->metaObject()->method(slotIndex));
}

}  // namespace

void OverlayFocus::watch(QObject *popup, QQuickItem *view)
{
    if (!popup || !view || !view->window())
        return;
    QQuickItem *focused = view->window()->activeFocusItem();
    const bool byKeyboard = FocusOwner::instance()->keyboardInUse();
    new OverlayFocusWatch(popup, openerOf(focused), byKeyboard, locator().get<NavigationService>());
}

OverlayFocusWatch::OverlayFocusWatch(QObject *popup, QQuickItem *opener, bool byKeyboard, NavigationService *navigation)
    : QObject(popup), m_popup(popup), m_opener(opener), m_navigation(navigation), m_byKeyboard(byKeyboard),
      m_routeId(navigation ? navigation->currentRouteId() : 0)
{
    follow(popup, "opened()", this, "opened()");
    follow(popup, "aboutToHide()", this, "leaving()");
    follow(popup, "closed()", this, "closed()");
}

void OverlayFocusWatch::opened()
{
    if (!m_byKeyboard || !m_opener || !m_opener->window())
        return;
    QQuickItem *focused = m_opener->window()->activeFocusItem();
    if (focused && QuickTypes::popupOf(focused) == m_popup)
        KeyboardFocus::showRing(focused);
}

void OverlayFocusWatch::leaving()
{
    // At once, not when Qt gives the keys back once the popup has gone: the opener then takes
    // them with Tab's reason in one change of the window's focused item, which is what a focus
    // follower sees.
    if (m_opener && m_opener->window() && QuickTypes::popupOf(m_opener->window()->activeFocusItem()) == nullptr)
        giveBack();
}

void OverlayFocusWatch::closed()
{
    // Qt's own return (to the popup below, or to the page) may have come after: only where it
    // put the keys, where the opener lies, are they still the opener's.
    if (m_opener && m_opener->window()
        && QuickTypes::popupOf(m_opener->window()->activeFocusItem()) == QuickTypes::popupOf(m_opener))
        giveBack();
}

void OverlayFocusWatch::giveBack()
{
    if (!m_navigation || m_navigation->currentRouteId() != m_routeId || !m_opener || !m_opener->window()
        || !m_opener->isVisible() || !m_opener->isEnabled())
        return;
    if (m_byKeyboard)
        KeyboardFocus::showRing(m_opener);
    else if (!m_opener->hasActiveFocus())
        m_opener->forceActiveFocus(Qt::PopupFocusReason);
}
