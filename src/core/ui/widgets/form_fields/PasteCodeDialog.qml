import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavro.Core

// Asks whether a code found on the clipboard goes into the code cells. Both buttons close the
// dialog through the navigator; "Coller" with the result true.
Dialog {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string code

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - sz.setWidth(48) : 320, 420)
    modal: true
    title: "Coller le code"
    Material.background: Theme.surface

    background: Rectangle {
        radius: 10
        color: Theme.surface
    }

    contentItem: Label {
        objectName: "pasteCodeMessage"
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        text: `Voulez-vous coller ce code <font color="${Theme.primary}">${root.code}</font> ?`
        font.pixelSize: 16
    }

    // It opens on "Annuler", which changes nothing: the keys go to it (its ring shows while the
    // keyboard is in use).
    onVisibleChanged: if (visible) FocusOwner.give(cancelButton)

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null

        DialogTextButton {
            id: cancelButton
            objectName: "cancelPasteButton"
            focus: true
            text: "Annuler"
            onClicked: NavigationService.pop()
        }
        DialogTextButton {
            objectName: "confirmPasteButton"
            text: "Coller"
            onClicked: NavigationService.pop(true)
        }
    }

    component DialogTextButton: Button {
        flat: true
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        FocusRing { gap: 0; cornerRadius: 4 }
        PointerCursor {}
    }
}
