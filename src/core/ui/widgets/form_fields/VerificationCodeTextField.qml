import QtQuick
import QtQuick.Window
import Kavro.Core

// The entry of a four-digit code: four round cells that fill from the left as the user types.
// The code lives in the host (`text`); changes come back through `edited`. A long press offers
// to paste a code from the clipboard. The host sets the width of the row.
// The four cells are one Tab stop: typing fills them, the arrows move the cursor between them and
// Backspace empties the one before it. The focus ring surrounds the row while it takes the keys.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string text
    property bool hasError: false
    readonly property int length: 4
    readonly property real cellSize: sz.setHeight(48)
    // The control that takes the keys once the code is complete; the next one in Tab order if null.
    property Item completeFocusTarget: null
    // The button that Enter in the cells presses, as a click does (the form's main button).
    property Item submitButton: null
    // The hidden input that receives the keystrokes, for focus and tests.
    readonly property alias input: input

    // After each change by the user: typing, deleting, a pasted code.
    signal edited(string text)

    implicitWidth: length * cellSize + (length - 1) * sz.setWidth(Theme.spaceL)
    implicitHeight: cellSize + 10
    Accessible.role: Accessible.EditableText
    Accessible.name: "Code de vérification"

    TextInput {
        id: input

        objectName: "codeInput"
        width: 1
        height: 1
        opacity: 0
        activeFocusOnTab: true
        text: root.text
        maximumLength: root.length
        Accessible.role: Accessible.EditableText
        Accessible.name: root.Accessible.name
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
        Keys.onReturnPressed: event => event.accepted = KeyboardFocus.press(root.submitButton)
        Keys.onEnterPressed: event => event.accepted = KeyboardFocus.press(root.submitButton)
        onTextEdited: root.edited(text)
        // A complete code closes the keyboard, however it arrived.
        onTextChanged: {
            if (text.length >= root.length && activeFocus) {
                focus = false
                // On a desktop keyboard the next control takes the keys, so that Enter or Tab
                // goes on from the code.
                handOn.restart()
            }
        }
    }

    // Hands the focus on once the host has taken the complete code in.
    Timer {
        id: handOn
        interval: 0
        onTriggered: root.focusNextControl()
    }

    function focusNextControl() {
        const window = root.Window.window
        if (!window || (window.activeFocusItem && window.activeFocusItem !== window.contentItem
                        && window.activeFocusItem.activeFocusOnTab))
            return
        const next = root.completeFocusTarget && root.completeFocusTarget.enabled
                && root.completeFocusTarget.visible ? root.completeFocusTarget : input.nextItemInFocusChain(true)
        if (next && next !== input)
            next.forceActiveFocus(Qt.TabFocusReason)
    }

    // The character typed in a cell; "" while it is empty.
    function characterAt(cell: int): string {
        return cell < input.text.length ? input.text.charAt(cell) : ""
    }

    // The cursor stands in its cell: the first empty one as the user types, or the one the arrows
    // moved it to; the last cell when all are filled.
    function isCurrentCell(cell: int): bool {
        return input.activeFocus && cell === Math.min(input.cursorPosition, length - 1)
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

    FocusRing {
        width: cells.width + 2 * gap
        height: root.cellSize + 2 * gap
        gap: 6
        cornerRadius: root.cellSize / 2
        focused: input.activeFocus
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
