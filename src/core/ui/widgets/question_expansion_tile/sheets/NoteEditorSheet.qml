pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// Writes the note's text: a new note, or a change of the existing text (`fromModify`).
BottomSheet {
    id: root

    property QuestionCardState card
    property bool fromModify: false

    objectName: "noteEditor"
    heightRatio: 0.7
    Component.onCompleted: {
        field.text = sheetState.startingText(fromModify)
        field.cursorPosition = field.length
    }
    onOpened: field.forceActiveFocus()

    NoteEditorSheetState {
        id: sheetState
        card: root.card
        flags: root.flags
    }

    function send() {
        TrimTextFieldUtility.trim(field)
        sheetState.saveNote(field.text)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: root.sz.setHeight(Theme.spaceS)

        SheetTitle {
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            text: "Texte"
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn

            TextArea {
                id: field
                objectName: "noteField"
                wrapMode: TextEdit.Wrap
                color: Theme.textDark
                font.pixelSize: root.sz.setSp(16)
                selectByMouse: true
                background: null
                Accessible.name: "Texte de la note"
                onTextChanged: if (length > 2000) remove(2000, length)
                Keys.onEscapePressed: root.close()
            }
        }
        SheetErrorLine {
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.preferredHeight: root.sz.setHeight(Theme.spaceL)
            shown: sheetState.fieldError || sheetState.serverError
            text: sheetState.errorLine
        }
        SheetButton {
            objectName: "saveNoteButton"
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            text: "Enregistrer"
            busy: root.flags.busy
            onClicked: root.send()
        }
    }
}
