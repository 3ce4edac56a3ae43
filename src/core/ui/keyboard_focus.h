#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// The keyboard's moves that screens share: the keys given as Tab or as a click gives them, and
// the press of a button by a key, which does what a click on it does.
class KeyboardFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Gives `item` the keys as Tab would, also when it already holds them from a click or from
    // the opening of its popup: its ring shows while the keyboard is in use.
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
