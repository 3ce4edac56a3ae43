pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQml.Models
import Kavro.Core

// The menu of a question card, the same on the list, notes and search screens' cards and on
// the player's: the entries its card gives (each an icon and a text) in its order; a chosen
// entry goes to the card.
Menu {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property QuestionCardState card

    // Opens at the card's menu button, shifted left and down.
    function openAt(button) {
        popup(button, -sz.setHeight(25), sz.setHeight(20))
    }

    objectName: "cardMenu"
    // Kept clear of the window's edges.
    margins: sz.setWidth(Theme.spaceS)
    // As wide as its widest entry, whose text is never cut.
    width: {
        let widest = 0
        for (let i = 0; i < count; ++i)
            widest = Math.max(widest, itemAt(i).implicitWidth)
        return Math.max(implicitBackgroundWidth, widest + leftPadding + rightPadding)
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 40
        radius: root.sz.setRadius(8)
        color: Theme.surface
        border.color: Theme.fieldShadow
        border.width: 1
    }

    Instantiator {
        model: root.card ? root.card.menuEntries : null

        delegate: MenuItem {
            required property var modelData

            objectName: modelData.name + "Item"
            text: modelData.label
            Accessible.name: text
            icon.source: "../assets/icons/" + modelData.iconName + ".svg"
            icon.color: Theme.backIcon
            icon.width: root.sz.setHeight(24)
            icon.height: root.sz.setHeight(24)
            spacing: root.sz.setHeight(12)
            font.pixelSize: root.sz.setSp(16)
            font.weight: Font.Normal
            Material.foreground: Theme.backIcon
            onTriggered: root.card.chooseMenuEntry(modelData.action)
            PointerCursor {}
        }

        onObjectAdded: (index, object) => root.insertItem(index, object)
        onObjectRemoved: (index, object) => root.removeItem(object)
    }
}
