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

            SheetTextArea {
                id: field
                objectName: "noteField"
                sheet: root
                selectByMouse: true
                // The selection stays while the edit menu is open.
                persistentSelection: true
                background: null
                Accessible.name: "Texte de la note"
                // A thin cursor, 28 high and centred on its line, that blinks every half second
                // while the field takes the keys.
                cursorDelegate: Item {
                    id: cursor
                    width: 0.5
                    visible: field.activeFocus && !field.readOnly && field.selectionStart === field.selectionEnd
                    property bool lit: true
                    Rectangle {
                        objectName: "noteCursor"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: root.sz.setHeight(28)
                        color: Theme.noteCursor
                        opacity: cursor.lit ? 1 : 0
                    }
                    Connections {
                        target: field
                        function onCursorPositionChanged() {
                            cursor.lit = true
                            blink.restart()
                        }
                    }
                    Timer {
                        id: blink
                        interval: 500
                        repeat: true
                        running: cursor.visible
                        onTriggered: cursor.lit = !cursor.lit
                        onRunningChanged: cursor.lit = true
                    }
                }
                Keys.onMenuPressed: editMenu.openInField(cursorRectangle.x, cursorRectangle.y + cursorRectangle.height)
                // A right click opens the edit menu where the pointer is.
                onReleased: (event) => {
                    if (event.button === Qt.RightButton)
                        editMenu.openInField(event.x, event.y)
                }

                TextEditMenu {
                    id: editMenu
                    target: field
                }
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
