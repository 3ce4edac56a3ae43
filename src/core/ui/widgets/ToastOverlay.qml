import QtQuick
import QtQuick.Controls
import Kavro.Core

// Draws the application's toast (ToastService) over the screens at its top, centre or bottom,
// above every sheet and dialog: it lives in the window's layer of popups, over all of them.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context

    parent: Overlay.overlay
    anchors.fill: parent
    z: 1000001
    // Only while it shows: the popups' layer holds nothing else when no popup is open.
    visible: toast.opacity > 0

    Rectangle {
        id: toast

        objectName: "toast"
        visible: opacity > 0
        opacity: ToastService.visible ? 1 : 0
        width: root.width - root.sz.setWidth(48)
        height: label.implicitHeight + 2 * root.sz.setHeight(15)
        x: (root.width - width) / 2
        y: ToastService.gravity === ToastGravity.Top ? root.sz.setHeight(60)
           : ToastService.gravity === ToastGravity.Center ? (root.height - height) / 2
           : root.height - height - root.sz.setHeight(60)
        radius: root.sz.setRadius(16)
        color: Theme.toastBackground

        Behavior on opacity { NumberAnimation { duration: 200 } }

        Label {
            textFormat: Text.PlainText
            id: label
            anchors.fill: parent
            anchors.leftMargin: root.sz.setWidth(30)
            anchors.rightMargin: root.sz.setWidth(30)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: ToastService.message
            color: "white"
            font.pixelSize: root.sz.setSp(16)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
