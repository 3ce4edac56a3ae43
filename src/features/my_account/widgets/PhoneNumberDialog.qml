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
    width: Math.min(parent ? parent.width - 48 : 400, 420)
    modal: true
    title: "Kavro"

    Flickable {
        anchors.fill: parent
        implicitHeight: Math.min(label.implicitHeight, 300)
        contentHeight: label.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Label {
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
