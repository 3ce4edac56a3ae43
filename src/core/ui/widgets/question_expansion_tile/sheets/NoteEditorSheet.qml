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
        field.text = card ? card.noteEditorText(fromModify) : ""
        field.cursorPosition = field.length
    }
    onOpened: field.forceActiveFocus()
    onClosed: if (card) card.noteEditorClosed()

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
            shown: root.card && (root.card.noteError || root.card.serverError)
            text: root.card ? root.card.noteErrorLine : ""
        }
        SheetButton {
            objectName: "saveNoteButton"
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceL)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceL)
            text: "Enregistrer"
            busy: root.flags.busy
            onClicked: root.card.saveNote(root.flags, field)
        }
    }
}
