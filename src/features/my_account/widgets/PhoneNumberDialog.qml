import QtQuick
import QtQuick.Controls
import Kavro.Core

// The desktop's way to the support: the number to call, in a dialog.
Dialog {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string message

    parent: Overlay.overlay
    anchors.centerIn: parent
    // From the window's size, not the overlay's: the dialog's own size must not feed back into it.
    width: Math.min(sz.screenWidth - 48, 420)
    modal: true
    title: "Kavro"
    contentHeight: Math.min(label.implicitHeight, 300)

    Flickable {
        anchors.fill: parent
        contentHeight: label.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Label {
            textFormat: Text.PlainText
            id: label
            objectName: "phoneNumberMessage"
            width: parent.width
            wrapMode: Text.Wrap
            text: root.message
            color: Theme.textDark
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "closeButton"
            flat: true
            text: "Fermer"
            Accessible.name: text
            onClicked: root.close()
            PointerCursor {}
        }
    }
}
