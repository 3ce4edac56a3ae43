import QtQuick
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

    // The character typed in a cell; "" while it is empty.
    function characterAt(cell: int): string {
        return cell < input.text.length ? input.text.charAt(cell) : ""
    }

    // The cursor stands in the first empty cell, or in the last one when all are filled.
    function isCurrentCell(cell: int): bool {
        return input.activeFocus && cell === Math.min(input.text.length, length - 1)
    }

    Row {
        id: cells

        width: root.width
        spacing: (width - root.length * root.cellSize) / (root.length - 1)

        CodeCellView {
            objectName: "codeCell0"
            width: root.cellSize
            height: root.cellSize
            character: root.characterAt(0)
            isCurrent: root.isCurrentCell(0)
            hasError: root.hasError
        }
        CodeCellView {
            objectName: "codeCell1"
            width: root.cellSize
            height: root.cellSize
            character: root.characterAt(1)
            isCurrent: root.isCurrentCell(1)
            hasError: root.hasError
        }
        CodeCellView {
            objectName: "codeCell2"
            width: root.cellSize
            height: root.cellSize
            character: root.characterAt(2)
            isCurrent: root.isCurrentCell(2)
            hasError: root.hasError
        }
        CodeCellView {
            objectName: "codeCell3"
            width: root.cellSize
            height: root.cellSize
            character: root.characterAt(3)
            isCurrent: root.isCurrentCell(3)
            hasError: root.hasError
        }
    }

    MouseArea {
        anchors.fill: cells
        cursorShape: Qt.IBeamCursor
        onClicked: {
            // Taking the focus again brings back a soft keyboard that was closed.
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
