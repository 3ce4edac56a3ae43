#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// The keyboard's rules that screens share: whether an item shows its focus ring (as FocusRing
// draws it), and the press of a button by a key, which does what a click on it does.
class KeyboardFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Whether `item` shows its focus ring: a control (or an item that says how its focus came,
    // by `visualFocus`, as the question card does) while its focus came from the keyboard (Tab,
    // Backtab, a shortcut, or code acting for them); any other item while it holds the active
    // focus, which only the keyboard gives it.
    Q_INVOKABLE static bool showsRing(QQuickItem *item);

    // Gives `item` the keys with its ring showing, as Tab would, also when it already holds them
    // from a click or from the opening of its popup.
    Q_INVOKABLE static void showRing(QQuickItem *item);

    // Gives `item` itself the keys as a click on it does, without its ring: when it is a focus
    // scope, the part of it that held its focus gives it up, so that the keys are on `item` and
    // go on from it.
    Q_INVOKABLE static void takeByClick(QQuickItem *item);

    // `item` forgets the part of it that held its focus, so that keys that come back to it (a
    // list's arrows giving its row the keys again) come to `item` itself. Not while a popup holds
    // the keys: the part it opened from takes them back as it closes.
    Q_INVOKABLE static void forgetFocusedPart(QQuickItem *item);

    // Presses `button` (a control with a `clicked` signal) when a click would reach it: shown,
    // enabled and not busy. Whether it was pressed.
    Q_INVOKABLE static bool press(QQuickItem *button);
};
