import QtQuick
import QtQuick.Controls
import Kavro.Core

// Draws a short message over the screens (`message`: a TransientMessage, the toast or the snack
// bar), above every sheet and dialog: it lives in the window's layer of popups, over all of
// them (`z` orders the two). A snack bar (`bar`) runs along the whole bottom of the window; a
// toast is a rounded box at the top, the centre or the bottom (`gravity`).
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property TransientMessage message
    property bool bar: false
    property int gravity: ToastGravity.Bottom
    // The name of the drawn box (tests find it by it).
    property string boxName

    parent: Overlay.overlay
    anchors.fill: parent
    // Only while it shows: the popups' layer holds nothing else when no popup is open.
    visible: box.opacity > 0

    Rectangle {
        id: box

        objectName: root.boxName
        visible: opacity > 0
        opacity: root.message && root.message.visible ? 1 : 0
        width: root.bar ? root.width : root.width - root.sz.setWidth(48)
        height: label.implicitHeight + 2 * (root.bar ? root.sz.setHeight(14) : root.sz.setHeight(15))
        x: (root.width - width) / 2
        y: root.bar || root.gravity === ToastGravity.Bottom
           ? root.height - height - (root.bar ? 0 : root.sz.setHeight(60))
           : root.gravity === ToastGravity.Top ? root.sz.setHeight(60) : (root.height - height) / 2
        radius: root.bar ? 0 : root.sz.setRadius(16)
        color: Theme.toastBackground

        Behavior on opacity { NumberAnimation { duration: 200 } }

        Label {
            id: label

            textFormat: Text.PlainText
            anchors.fill: parent
            anchors.leftMargin: root.bar ? root.sz.setWidth(Theme.spaceL) : root.sz.setWidth(30)
            anchors.rightMargin: anchors.leftMargin
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: root.message ? root.message.message : ""
            color: Theme.onDark
            font.pixelSize: root.sz.setSp(16)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
