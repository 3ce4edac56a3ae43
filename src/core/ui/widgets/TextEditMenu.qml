import QtQuick
import QtQuick.Controls
import Kavro.Core

// The edit menu of a text area (`target`): copy, cut, paste and select all, each offered only
// while it can act. The field opens it where the pointer is on a right click, at the cursor on
// the context-menu key. The keys go back to the field when it closes.
AppMenu {
    id: root

    property TextArea target

    objectName: "textEditMenu"

    function openInField(x, y) {
        if (!target)
            return
        popup(target, x, y)
    }

    // The field's selection stays while the menu has the keys (`persistentSelection`).
    onClosed: if (target) target.forceActiveFocus()

    TextEditActions {
        id: actions
        readOnly: root.target ? root.target.readOnly : true
        length: root.target ? root.target.length : 0
        selectionStart: root.target ? root.target.selectionStart : 0
        selectionEnd: root.target ? root.target.selectionEnd : 0
        clipboardHasText: root.target ? root.target.canPaste : false
    }

    AppMenuItem {
        objectName: "copyItem"
        text: "Copier"
        enabled: actions.canCopy
        onTriggered: root.target.copy()
    }
    AppMenuItem {
        objectName: "cutItem"
        text: "Couper"
        enabled: actions.canCut
        onTriggered: root.target.cut()
    }
    AppMenuItem {
        objectName: "pasteItem"
        text: "Coller"
        enabled: actions.canPaste
        onTriggered: root.target.paste()
    }
    AppMenuItem {
        objectName: "selectAllItem"
        text: "Tout sélectionner"
        enabled: actions.canSelectAll
        onTriggered: root.target.selectAll()
    }
}
