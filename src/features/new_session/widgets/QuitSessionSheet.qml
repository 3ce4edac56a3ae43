import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.NewSession

// The player's quit sheet: "Annuler" closes it, "Confirmer" saves the resume data and leaves
// for the first route. The navigator opens it as an overlay over the player (`viewState`).
Popup {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property NewSessionStartedViewState viewState
    property bool busy: false

    parent: Overlay.overlay
    // At most 640 px; the readable width on wide windows, centred.
    width: parent ? sz.readableWidth(Math.min(parent.width, 640)) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    modal: true
    focus: true
    padding: 0
    background: null

    enter: Transition {
        NumberAnimation { property: "y"; from: root.parent.height; to: root.parent.height - root.height; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: root.parent.height; duration: 200; easing.type: Easing.InCubic }
    }

    onOpened: cancelButton.forceActiveFocus()

    Rectangle {
        implicitWidth: root.width
        implicitHeight: column.implicitHeight
        color: "white"
        radius: root.sz.setRadius(24)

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
            enabled: !root.busy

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
                text: "Voulez-vous vraiment quitter cette session?"
                color: Theme.backIcon
                font.pixelSize: root.sz.setSp(16)
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(17)
                Layout.leftMargin: root.sz.setWidth(24)
                Layout.rightMargin: root.sz.setWidth(24)
                Layout.bottomMargin: root.sz.setHeight(24)
                spacing: root.sz.setWidth(16)

                SheetButton {
                    id: cancelButton
                    objectName: "cancelButton"
                    text: "Annuler"
                    textColor: Theme.backIcon
                    fillColor: Theme.mutedText
                    onClicked: root.close()
                }
                SheetButton {
                    objectName: "confirmButton"
                    text: "Confirmer"
                    textColor: "white"
                    fillColor: Theme.primary
                    busy: root.busy
                    onClicked: {
                        root.busy = true
                        if (root.viewState)
                            root.viewState.confirmQuit()
                    }
                }
            }
        }
    }
}
