import QtQuick
import QtQuick.Controls
import Kavro.Core

// The text that a question sheet writes (a note, a report): wrapped, at most 2000 characters
// (typing beyond is refused). These texts hold no tab character: Tab and Shift+Tab leave the
// text for the sheet's other controls, as in a form, so that the sheet's button is reached by
// keys. Escape closes `sheet`.
TextArea {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property Popup sheet

    wrapMode: TextEdit.Wrap
    color: Theme.textDark
    font.pixelSize: sz.setSp(16)
    onTextChanged: if (length > 2000) remove(2000, length)
    Keys.onEscapePressed: if (root.sheet) root.sheet.close()
    Keys.onTabPressed: event => leave(event, !(event.modifiers & Qt.ShiftModifier))
    Keys.onBacktabPressed: event => leave(event, false)

    function leave(event, forward) {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) {
            event.accepted = false
            return
        }
        KeyboardFocus.showRing(root.nextItemInFocusChain(forward))
    }
}
