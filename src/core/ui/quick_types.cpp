/*
 * Recognises Qt Quick objects as flickables, lists, popups, menus or tool tips by comparing their
 * meta-objects with those of sample instances built once from QML source, and finds the popups a
 * window shows. The meta-objects live in one process-wide Known record. learnFrom fills it from an
 * engine, and each is* check fills it lazily from the engine found above the object while that
 * check's slot is empty. The record counts as learned once its list slot is set, and later calls
 * then return at once.
 */
#include "core/ui/quick_types.h"

#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace QuickTypes {
namespace {

// The meta-objects of the public QML types, once known.
struct Known
{
    const QMetaObject *flickable = nullptr;
    const QMetaObject *list = nullptr;
    const QMetaObject *popup = nullptr;
    const QMetaObject *menu = nullptr;
    const QMetaObject *toolTip = nullptr;
};

Known &known()
{
    static Known types;
    return types;
}

// Null when the property holds no object, which leaves that type unknown.
const QMetaObject *metaOf(const QObject *holder, const char *property)
{
    const auto *object = holder->property(property).value<QObject *>();
    return object ? object->metaObject() : nullptr;
}

// The engine that made `object` or an object above it.
QQmlEngine *engineOf(const QObject *object)
{
    // Item parents are searched too, because an item's visual parent can differ from its QObject
    // parent.
    for (; object; object = object->parent()) {
        if (QQmlEngine *engine = qmlEngine(object))
            return engine;
        if (const auto *item = qobject_cast<const QQuickItem *>(object)) {
            for (const QQuickItem *above = item->parentItem(); above; above = above->parentItem()) {
                if (QQmlEngine *engine = qmlEngine(above))
                    return engine;
            }
        }
    }
    return nullptr;
}

bool is(const QObject *object, const QMetaObject *Known::*type)
{
    if (!object)
        return false;
    // A slot left null after a successful learning stays null, because learnFrom returns early
    // once list is set, so that check keeps answering false.
    if (!(known().*type))
        learnFrom(engineOf(object));
    const QMetaObject *wanted = known().*type;
    // inherits also matches subclasses, so a styled menu built over T.Menu counts both as a menu
    // and as a popup.
    return wanted && object->metaObject()->inherits(wanted);
}

}  // namespace

bool learnFrom(QQmlEngine *engine)
{
    Known &types = known();
    // Whichever engine is passed later, the types learned first are kept.
    if (types.list)
        return true;
    if (!engine)
        return false;
    // The templates are the types themselves, without a style's QML layer over them.
    QQmlComponent component(engine);
    component.setData(QByteArrayLiteral("import QtQuick\n"
                                        "import QtQuick.Templates as T\n"
                                        "QtObject {\n"
                                        "    property QtObject flickable: Flickable {}\n"
                                        "    property QtObject list: ListView {}\n"
                                        "    property QtObject popup: T.Popup {}\n"
                                        "    property QtObject menu: T.Menu {}\n"
                                        "    property QtObject toolTip: T.ToolTip {}\n"
                                        "}\n"),
                      QUrl());
    // The samples are deleted when this returns; a null result means the QML could not be built,
    // and nothing is recorded.
    const std::unique_ptr<QObject> samples(component.create());
    if (!samples)
        return false;
    types.flickable = metaOf(samples.get(), "flickable");
    types.popup = metaOf(samples.get(), "popup");
    types.menu = metaOf(samples.get(), "menu");
    types.toolTip = metaOf(samples.get(), "toolTip");
    // list is assigned last because it is the marker that the early return checks.
    types.list = metaOf(samples.get(), "list");
    return types.list != nullptr;
}

bool isFlickable(const QObject *object)
{
    return is(object, &Known::flickable);
}

bool isList(const QObject *object)
{
    return is(object, &Known::list);
}

bool isPopup(const QObject *object)
{
    return is(object, &Known::popup);
}

bool isMenu(const QObject *object)
{
    return is(object, &Known::menu);
}

bool isToolTip(const QObject *object)
{
    return is(object, &Known::toolTip);
}

bool takesText(const QQuickItem *item)
{
    return item && item->flags().testFlag(QQuickItem::ItemAcceptsInputMethod);
}

QObject *popupOf(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        // A popup's own item has the popup as its QObject parent, so climbing the visual parents
        // from a button inside a menu reaches the menu's item and returns the Menu.
        if (isPopup(item->parent()))
            return item->parent();
    }
    return nullptr;
}

QList<QQuickItem *> shownPopupItems(const QQuickWindow *window)
{
    QList<QQuickItem *> shown;
    if (!window)
        return shown;
    // The popups' items lie in the window's overlay, a child of its content item.
    for (const QQuickItem *layer : window->contentItem()->childItems()) {
        for (QQuickItem *item : layer->childItems()) {
            // Tool tips are left out, as they show without taking the keys.
            if (item->isVisible() && isPopup(item->parent()) && !isToolTip(item->parent()))
                shown.append(item);
        }
    }
    return shown;
}

bool takesKeys(const QObject *popup)
{
    // The Escape bit is tested alone, so a policy of 0x10 combined with other flags still counts.
    return popup
           && (popup->property(names::modal).toBool()
               || (popup->property(names::closePolicy).toInt() & closeOnEscape) != 0);
}

}  // namespace QuickTypes
