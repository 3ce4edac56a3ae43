/*
 * Static helpers that give an item the keys with a chosen focus reason: Tab's reason for a shown
 * ring, the mouse's for a click. The two scope-aware ones clear or set which part a focus scope
 * remembers, so that focus lands on the item itself rather than being passed down.
 */
#include "core/ui/keyboard_focus.h"

#include "core/ui/quick_types.h"

#include <QQuickItem>
#include <QQuickWindow>

void KeyboardFocus::showRing(QQuickItem *item)
{
    if (item)
        item->forceActiveFocus(Qt::TabFocusReason);
}

void KeyboardFocus::takeByClick(QQuickItem *item)
{
    if (!item)
        return;
    // Clearing the scope's remembered part first makes forceActiveFocus stop on `item` instead of
    // passing on to that part.
    if (item->isFocusScope()) {
        if (QQuickItem *part = item->scopedFocusItem())
            part->setFocus(false, Qt::MouseFocusReason);
    }
    item->forceActiveFocus(Qt::MouseFocusReason);
}

void KeyboardFocus::forgetFocusedPart(QQuickItem *item)
{
    if (!item || !item->window())
        return;
    if (QuickTypes::popupOf(item->window()->activeFocusItem()))
        return;
    if (item->isFocusScope()) {
        if (QQuickItem *part = item->scopedFocusItem())
            part->setFocus(false, Qt::OtherFocusReason);
        return;
    }
    // The scope that remembers which of its parts holds its focus: `item` becomes that part again.
    QQuickItem *scope = item->parentItem();
    while (scope && !scope->isFocusScope())
        scope = scope->parentItem();
    // Only a scope without active focus is changed, so setting its remembered part here does not
    // move the keys at once.
    if (!scope || scope->hasActiveFocus())
        return;
    QQuickItem *part = scope->scopedFocusItem();
    // Only when the remembered part lies inside `item`: `item` then becomes the part the scope
    // remembers, in place of that inner part.
    if (part && part != item && item->isAncestorOf(part))
        item->setFocus(true, Qt::OtherFocusReason);
}

bool KeyboardFocus::press(QQuickItem *button)
{
    if (!button || !button->isVisible() || !button->isEnabled() || button->property("busy").toBool())
        return false;
    // Emits the signal at once, in this call; false when the object has no invocable `clicked`.
    return QMetaObject::invokeMethod(button, "clicked", Qt::DirectConnection);
}
