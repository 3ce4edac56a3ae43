import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.PreviousSessions

// The question of the delete sheet and its two buttons. While the deletion runs, "Supprimer"
// shows a spinner and the sheet takes no tap.
ColumnLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property DeleteSessionSheetState sheet
    readonly property bool busy: sheet ? sheet.busy : false

    spacing: 0
    enabled: !busy

    Label {
        textFormat: Text.PlainText
        objectName: "deleteQuestion"
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(18)
        Layout.leftMargin: root.sz.setWidth(30)
        Layout.rightMargin: root.sz.setWidth(30)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Étes-vous certain de vouloir supprimer cette session?"
        color: Theme.backIcon
        font.pixelSize: root.sz.setSp(16)
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(17)
        Layout.leftMargin: Math.min(root.sz.setWidth(48), 48)
        Layout.rightMargin: Math.min(root.sz.setWidth(48), 48)
        spacing: root.sz.setWidth(16)

        SheetButton {
            id: cancelButton

            objectName: "cancelDeleteButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: "Annuler"
            textColor: Theme.backIcon
            fillColor: Theme.mutedText
            onClicked: root.sheet.close()
            KeyNavigation.right: confirmButton
        }
        SheetButton {
            id: confirmButton

            objectName: "confirmDeleteButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: "Supprimer"
            textColor: "white"
            fillColor: Theme.primary
            busy: root.busy
            focus: true
            onClicked: root.sheet.confirm()
            KeyNavigation.left: cancelButton
        }
    }
}
