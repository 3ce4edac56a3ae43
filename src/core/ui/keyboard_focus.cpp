#include "core/ui/keyboard_focus.h"

#include <QQuickItem>
#include <QQuickWindow>

bool KeyboardFocus::showsRing(QQuickItem *item)
{
    if (!item || !item->hasActiveFocus())
        return false;
    // The controls know how their focus came (`visualFocus`); a plain item takes the focus only
    // from the keyboard.
    const QVariant visualFocus = item->property("visualFocus");
    return visualFocus.isValid() ? visualFocus.toBool() : true;
}

void KeyboardFocus::showRing(QQuickItem *item)
{
    if (!item)
        return;
    item->forceActiveFocus(Qt::TabFocusReason);
    // A control that held the focus already keeps the reason it had: it takes Tab's.
    if (item->hasActiveFocus() && !showsRing(item))
        item->setProperty("focusReason", QVariant::fromValue(Qt::TabFocusReason));
}

void KeyboardFocus::takeByClick(QQuickItem *item)
{
    if (!item)
        return;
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
    for (const QQuickItem *focused = item->window()->activeFocusItem(); focused; focused = focused->parentItem()) {
        if (focused->parent() && focused->parent()->inherits("QQuickPopup"))
            return;
    }
    if (item->isFocusScope()) {
        if (QQuickItem *part = item->scopedFocusItem())
            part->setFocus(false, Qt::OtherFocusReason);
        return;
    }
    // The scope that remembers which of its parts holds its focus: `item` becomes that part again.
    QQuickItem *scope = item->parentItem();
    while (scope && !scope->isFocusScope())
        scope = scope->parentItem();
    if (!scope || scope->hasActiveFocus())
        return;
    QQuickItem *part = scope->scopedFocusItem();
    if (part && part != item && item->isAncestorOf(part))
        item->setFocus(true, Qt::OtherFocusReason);
}

bool KeyboardFocus::press(QQuickItem *button)
{
    if (!button || !button->isVisible() || !button->isEnabled() || button->property("busy").toBool())
        return false;
    return QMetaObject::invokeMethod(button, "clicked", Qt::DirectConnection);
}
