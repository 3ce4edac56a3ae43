import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.Authentication

// The entry of a four-digit code: four round cells that fill from the left as the user types.
// The code lives in the host (`text`); changes come back through `edited`. A long press offers
// to paste a code from the clipboard. The host sets the width of the row.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string text
    property bool hasError: false
    readonly property int length: 4
    readonly property real cellSize: sz.setHeight(48)
    // The hidden input that receives the keystrokes, for focus and tests.
    readonly property alias input: input

    // After each change by the user: typing, deleting, a pasted code.
    signal edited(string text)

    implicitWidth: length * cellSize + (length - 1) * sz.setWidth(16)
    implicitHeight: cellSize + 10
    Accessible.role: Accessible.EditableText
    Accessible.name: "Code de vérification"

    TextInput {
        id: input

        objectName: "codeInput"
        width: 1
        height: 1
        opacity: 0
        text: root.text
        maximumLength: root.length
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
        onTextEdited: root.edited(text)
        // A complete code closes the keyboard, however it arrived.
        onTextChanged: {
            if (text.length >= root.length)
                focus = false
        }
    }

    Row {
        id: cells

        width: root.width
        spacing: (width - root.length * root.cellSize) / (root.length - 1)

        Repeater {
            model: root.length

            Item {
                id: cell

                required property int index
                readonly property string character: index < input.text.length ? input.text.charAt(index) : ""
                readonly property bool isCurrent: input.activeFocus
                                                  && index === Math.min(input.text.length, root.length - 1)

                width: root.cellSize
                height: root.cellSize

                // The soft shadow under the cell.
                Rectangle {
                    x: 5
                    y: 5
                    width: parent.width + 2
                    height: width
                    radius: width / 2
                    color: "#D0DBE8"
                    opacity: 0.55
                }
                Rectangle {
                    x: 3
                    y: 3
                    width: parent.width
                    height: width
                    radius: width / 2
                    color: "#D0DBE8"
                    opacity: 0.8
                }

                Rectangle {
                    objectName: "codeCell" + cell.index
                    anchors.fill: parent
                    radius: width / 2
                    color: "white"
                    border.width: 2
                    border.color: root.hasError ? Theme.error : "white"
                    clip: true

                    Behavior on border.color {
                        ColorAnimation { duration: 150; easing.type: Easing.InOutQuad }
                    }

                    Text {
                        id: glyph

                        anchors.centerIn: parent
                        text: cell.character
                        color: "black"
                        font.pixelSize: 24
                        font.weight: Font.ExtraBold
                        transform: Translate { id: shift }

                        // A new character slides up into its cell.
                        onTextChanged: {
                            if (text.length > 0)
                                slideIn.restart()
                        }

                        NumberAnimation {
                            id: slideIn
                            target: shift
                            property: "y"
                            from: glyph.height / 2
                            to: 0
                            duration: 150
                            easing.type: Easing.InOutQuad
                        }
                    }

                    Rectangle {
                        anchors.centerIn: parent
                        width: 2
                        height: 24
                        color: "black"
                        visible: cell.isCurrent && cell.character === ""

                        SequentialAnimation on opacity {
                            running: cell.isCurrent
                            loops: Animation.Infinite
                            NumberAnimation { from: 1; to: 0; duration: 1000; easing.type: Easing.InQuad }
                        }
                    }
                }
            }
        }
    }

    MouseArea {
        anchors.fill: cells
        cursorShape: Qt.IBeamCursor
        onClicked: {
            // Focused without a keyboard on screen: take the focus again to bring it back.
            if (input.activeFocus && !Qt.inputMethod.visible)
                input.focus = false
            input.forceActiveFocus()
        }
        onPressAndHold: paste.requestPaste()
    }

    VerificationCodePaste {
        id: paste
        onPasted: (code) => root.edited(code)
    }
}
