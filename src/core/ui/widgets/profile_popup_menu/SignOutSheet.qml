import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The bottom sheet that confirms the sign-out chosen in the profile menu. The navigator opens
// it as an overlay; `menu` is the profile menu it came from.
Popup {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property QtObject menu

    parent: Overlay.overlay
    // The readable width on wide windows, centred.
    width: parent ? sz.readableWidth(parent.width) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    modal: true
    padding: 0
    background: null

    enter: Transition {
        NumberAnimation { property: "y"; from: root.parent.height; to: root.parent.height - root.height; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: root.parent.height; duration: 200; easing.type: Easing.InCubic }
    }

    Rectangle {
        implicitWidth: root.width
        implicitHeight: column.implicitHeight
        color: "white"
        radius: root.sz.setRadius(24)

        // Square bottom corners: only the top ones are rounded.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }

        ColumnLayout {
            id: column

            width: parent.width
            spacing: 0

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: root.sz.setHeight(8)
                implicitWidth: root.sz.setWidth(63)
                implicitHeight: root.sz.setHeight(8)
                radius: root.sz.setRadius(4)
                color: Theme.mutedText
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(26)
                Layout.leftMargin: root.sz.setWidth(30)
                Layout.rightMargin: root.sz.setWidth(30)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Voulez-vous vraiment déconnecter?"
                color: Theme.backIcon
                font.pixelSize: root.sz.setSp(16)
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(17)
                Layout.leftMargin: root.sz.setWidth(32) + root.sz.setWidth(16)
                Layout.rightMargin: root.sz.setWidth(32) + root.sz.setWidth(16)
                Layout.bottomMargin: root.sz.setHeight(24)
                spacing: 2 * root.sz.setWidth(8)

                SignOutSheetButton {
                    objectName: "cancelButton"
                    text: "Annuler"
                    textColor: Theme.backIcon
                    fillColor: Theme.mutedText
                    onClicked: root.close()
                }
                SignOutSheetButton {
                    objectName: "confirmButton"
                    text: "Confirmer"
                    textColor: "white"
                    fillColor: Theme.primary
                    onClicked: ProfilePopupMenuController.signOut(root.menu)
                }
            }
        }
    }
}
