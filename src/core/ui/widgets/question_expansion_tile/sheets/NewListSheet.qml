pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// Creates a favourite list; it then shows as the last row of the lists sheet.
BottomSheet {
    id: root

    property QuestionCardState card

    objectName: "newListSheet"
    heightRatio: 0.7
    onOpened: field.forceActiveFocus()
    onClosed: if (card) card.newListSheetClosed()

    ColumnLayout {
        anchors.fill: parent
        spacing: root.sz.setHeight(Theme.spaceS)

        SheetTitle {
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            text: "Nouvelle liste"
        }
        TextField {
            id: field
            objectName: "newListField"
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            maximumLength: 30
            placeholderText: "Nom de la liste"
            placeholderTextColor: Theme.placeholderText
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(16)
            background: null
            Accessible.name: "Nom de la liste"
            onAccepted: root.card.createList(root.flags, field)
        }
        SheetErrorLine {
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            shown: root.card && (root.card.newListError || root.card.serverError)
            text: root.card ? root.card.newListErrorLine : ""
        }
        Item { Layout.fillHeight: true }
        SheetButton {
            objectName: "addListButton"
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            text: "Ajouter"
            busy: root.flags.busy
            onClicked: root.card.createList(root.flags, field)
        }
    }
}
