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

    NewListSheetState {
        id: sheetState
        card: root.card
        flags: root.flags
    }

    function send() {
        TrimTextFieldUtility.trim(field)
        sheetState.createList(field.text)
    }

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
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(16)
            background: null
            Accessible.name: "Nom de la liste"
            onAccepted: root.send()

            // The hint, larger than the text typed (a field's own hint takes the text's size).
            Label {
                objectName: "newListHint"
                x: field.leftPadding
                y: field.topPadding
                width: field.width - field.leftPadding - field.rightPadding
                height: field.height - field.topPadding - field.bottomPadding
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                visible: field.length === 0 && field.preeditText === ""
                text: "Nom de la liste"
                color: Theme.placeholderText
                font.pixelSize: root.sz.setSp(20)
            }
        }
        SheetErrorLine {
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            shown: sheetState.fieldError || sheetState.serverError
            text: sheetState.errorLine
        }
        Item { Layout.fillHeight: true }
        SheetButton {
            objectName: "addListButton"
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            text: "Ajouter"
            busy: root.flags.busy
            onClicked: root.send()
        }
    }
}
