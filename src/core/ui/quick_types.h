#pragma once

#include <QList>

class QObject;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

// The kinds of Qt Quick items that the keys' rules tell apart (a flickable area, a list, a popup
// and its kinds), known by their public QML types: each type is made once in a QML engine and its
// meta-object is what an object is compared with, never the name of one of Qt's classes. What
// the rules read of them are the properties, signals and methods those QML types document
// (`names`), which the tests check against the types themselves.
namespace QuickTypes {

// The documented members of the QML types the keys' rules read.
namespace names {
inline constexpr char contentItem[] = "contentItem";          // Flickable, Popup
inline constexpr char orientation[] = "orientation";          // ListView
inline constexpr char cacheBuffer[] = "cacheBuffer";          // ListView
inline constexpr char count[] = "count";                      // ListView, Menu
inline constexpr char currentIndex[] = "currentIndex";        // ListView, Menu
inline constexpr char itemAt[] = "itemAt";                    // Menu
inline constexpr char parent[] = "parent";                    // Popup
inline constexpr char modal[] = "modal";                      // Popup
inline constexpr char closePolicy[] = "closePolicy";          // Popup
inline constexpr char contentYChanged[] = "contentYChanged";  // Flickable
inline constexpr char contentXChanged[] = "contentXChanged";  // Flickable
}  // namespace names

// Popup.CloseOnEscape.
inline constexpr int closeOnEscape = 0x10;

// Makes the types known from `engine` (done once for the whole program; the first engine that
// an object asked about belongs to does it otherwise). Whether they are known.
bool learnFrom(QQmlEngine *engine);

bool isFlickable(const QObject *object);
bool isList(const QObject *object);
bool isPopup(const QObject *object);
bool isMenu(const QObject *object);
bool isToolTip(const QObject *object);
// An item that takes typed text (a text field, a text area, an editable input).
bool takesText(const QQuickItem *item);

// The popup that `item` lies in (its own item is the child the popup owns); null for the pages.
QObject *popupOf(const QQuickItem *item);
// The items of the popups shown in `window`, tool tips left out (each one's parent() is its popup).
QList<QQuickItem *> shownPopupItems(const QQuickWindow *window);
// Whether `popup` takes the keys while it is shown (modal, or closing on Escape), as tool tips do not.
bool takesKeys(const QObject *popup);

}  // namespace QuickTypes
