pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// Sends a short text that describes a problem with the question.
BottomSheet {
    id: root

    property QuestionCardState card

    objectName: "reportSheet"
    onOpened: field.forceActiveFocus()

    ReportSheetState {
        id: sheetState
        card: root.card
        flags: root.flags
    }

    function send() {
        TrimTextFieldUtility.trim(field)
        sheetState.reportQuestion(field.text)
    }

    ColumnLayout {
        width: parent.width
        spacing: root.sz.setHeight(10)

        SheetTitle {
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.topMargin: root.sz.setHeight(Theme.spaceS)
            text: "Signaler"
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            Layout.preferredHeight: Math.min(Math.max(root.sz.setHeight(120), field.implicitHeight),
                                             root.parent ? root.parent.height * 0.5 : 300)
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn

            SheetTextArea {
                id: field
                objectName: "reportField"
                sheet: root
                placeholderText: "Décrivez le problème"
                Accessible.name: "Décrivez le problème"
            }
        }
        SheetErrorLine {
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            Layout.fillWidth: true
            shown: sheetState.fieldError || sheetState.serverError
            text: sheetState.errorLine
        }
        SheetButton {
            objectName: "sendButton"
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            text: "Envoyer"
            busy: root.flags.busy
            onClicked: root.send()
        }
    }
}
