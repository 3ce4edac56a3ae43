import QtQuick
import QtQuick.Controls
import Kavro.Core

// A short text that acts as a link ("mot de passe oublié?", "E-mail non reçu ?"): a click,
// Enter, Return or Space emits `clicked`; Tab reaches it and the focus ring shows it. Callers
// set the text's colour and size as they would on a label.
AbstractButton {
    id: root

    property color color: Theme.primary
    property int horizontalAlignment: Text.AlignLeft
    property int wrapMode: Text.NoWrap

    padding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Link
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Label {
        objectName: "linkText"
        textFormat: Text.PlainText
        text: root.text
        color: root.color
        font: root.font
        horizontalAlignment: root.horizontalAlignment
        wrapMode: root.wrapMode
        Accessible.ignored: true
    }
    background: null

    FocusRing { gap: 4; cornerRadius: 2 }
    PointerCursor {}
}
