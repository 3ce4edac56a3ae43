import QtQuick
import QtQuick.Controls
import Kavro.Core

// Draws the snack bar (SnackbarService) along the bottom of the window, above every sheet and
// dialog: it lives in the window's layer of popups, over all of them.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context

    parent: Overlay.overlay
    anchors.fill: parent
    z: 1000000
    // Only while it shows: the popups' layer holds nothing else when no popup is open.
    visible: snackbar.opacity > 0

    Rectangle {
        id: snackbar
        objectName: "snackbar"
        visible: opacity > 0
        opacity: SnackbarService.visible ? 1 : 0
        anchors.bottom: parent.bottom
        width: parent.width
        height: label.implicitHeight + 2 * root.sz.setHeight(14)
        color: Theme.toastBackground

        Behavior on opacity { NumberAnimation { duration: 200 } }

        Label {
            textFormat: Text.PlainText
            id: label
            anchors.fill: parent
            anchors.leftMargin: root.sz.setWidth(16)
            anchors.rightMargin: root.sz.setWidth(16)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: SnackbarService.message
            color: "white"
            font.pixelSize: root.sz.setSp(16)
        }
    }
}
