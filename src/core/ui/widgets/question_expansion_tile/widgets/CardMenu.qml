pragma ComponentBehavior: Bound

import QtQuick
import QtQml.Models
import Kavro.Core

// The menu of a question card, the same on the list, notes and search screens' cards and on
// the player's: the entries its card gives (each an icon and a text) in its order; a chosen
// entry goes to the card. It opens at the card's menu button, shifted left and down.
AppMenu {
    id: root

    property QuestionCardState card

    objectName: "cardMenu"
    openingOffset: Qt.point(-root.sz.setHeight(25), root.sz.setHeight(20))

    Instantiator {
        model: root.card ? root.card.menuEntries : null

        delegate: AppMenuItem {
            required property var modelData

            objectName: modelData.name + "Item"
            text: modelData.label
            icon.source: "../assets/icons/" + modelData.iconName + ".svg"
            onTriggered: root.card.chooseMenuEntry(modelData.action)
        }

        onObjectAdded: (index, object) => root.insertItem(index, object)
        onObjectRemoved: (index, object) => root.removeItem(object)
    }
}
