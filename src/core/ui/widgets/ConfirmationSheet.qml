pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The sheet that asks before an action: an optional title, the centred question, "Annuler"
// (closes the sheet) and the confirm button, which emits `confirmed` with the sheet's flags.
// The action takes the flags: `busy` while it runs (the confirm button shows a spinner and the
// sheet takes no tap, while it can still be dismissed), then it closes the sheet through them
// or leaves it open.
// It opens on the choice that changes nothing: "Annuler" holds the keys from the start, so that
// Enter right after the opening only closes the sheet; Tab goes on to the confirm button. Its
// ring shows from the start when the keyboard opened the sheet, and not after a click.
BottomSheet {
    id: root

    property string title
    property string message
    property string confirmText: "Confirmer"
    property string cancelText: "Annuler"
    // Each button stands on a soft shadow of its own colour.
    property bool buttonShadows: false
    property bool busy: flags.busy
    // Space on each side of the button row.
    property real buttonMargin: sz.setWidth(32)

    signal confirmed(BottomSheetFlags flags)

    bottomSpace: sz.setHeight(Theme.spaceXl)

    onVisibleChanged: if (visible && keyboardInUse) KeyboardFocus.showRing(cancelButton)

    ColumnLayout {
        width: parent.width
        spacing: root.sz.setHeight(17)
        enabled: !root.busy

        Label {
            objectName: "sheetTitle"
            textFormat: Text.PlainText
            visible: root.title !== ""
            Layout.fillWidth: true
            Layout.topMargin: root.sz.setHeight(18)
            Layout.leftMargin: root.sz.setWidth(30)
            Layout.rightMargin: root.sz.setWidth(30)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(18)
            font.weight: Font.DemiBold
            text: root.title
        }
        Label {
            objectName: "sheetMessage"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: root.title === "" ? root.sz.setHeight(18) : 0
            Layout.leftMargin: root.sz.setWidth(30)
            Layout.rightMargin: root.sz.setWidth(30)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.backIcon
            font.pixelSize: root.sz.setSp(16)
            text: root.message
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: root.buttonMargin
            Layout.rightMargin: root.buttonMargin
            spacing: root.sz.setWidth(Theme.spaceL)

            SheetButton {
                id: cancelButton

                objectName: "cancelButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: root.cancelText
                fillColor: Theme.mutedText
                textColor: Theme.backIcon
                shadowColor: root.buttonShadows ? fillColor : "transparent"
                focus: true
                onClicked: root.flags.requestClose()
                KeyNavigation.right: confirmButton
            }
            SheetButton {
                id: confirmButton

                objectName: "confirmButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: root.confirmText
                busy: root.busy
                shadowColor: root.buttonShadows ? fillColor : "transparent"
                onClicked: root.confirmed(root.flags)
                KeyNavigation.left: cancelButton
            }
        }
    }
}
