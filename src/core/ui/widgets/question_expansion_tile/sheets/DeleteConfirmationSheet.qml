pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// Asks before something is deleted; "Supprimer" emits `confirmed` with the sheet's flags.
BottomSheet {
    id: root

    property string question
    signal confirmed(BottomSheetFlags flags)

    bottomSpace: sz.setHeight(24)

    ColumnLayout {
        width: parent.width
        spacing: root.sz.setHeight(17)

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: root.sz.setHeight(18)
            Layout.leftMargin: root.sz.setWidth(30)
            Layout.rightMargin: root.sz.setWidth(30)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.backIcon
            font.pixelSize: root.sz.setSp(16)
            text: root.question
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(32)
            Layout.rightMargin: root.sz.setWidth(32)
            spacing: root.sz.setWidth(16)
            SheetButton {
                objectName: "cancelButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Annuler"
                fillColor: Theme.mutedText
                textColor: Theme.backIcon
                onClicked: root.close()
            }
            SheetButton {
                objectName: "deleteButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Supprimer"
                busy: root.flags.busy
                focus: true
                onClicked: root.confirmed(root.flags)
            }
        }
    }
}
