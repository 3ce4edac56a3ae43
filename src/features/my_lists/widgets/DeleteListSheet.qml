import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.MyLists

// Confirms the deletion of a favourite list.
BottomSheet {
    id: root

    property MyListsViewState viewState
    property int listId: 0

    objectName: "deleteListSheet"

    ColumnLayout {
        width: parent.width
        spacing: 0

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: root.sz.setHeight(18)
            Layout.leftMargin: root.sz.setWidth(30)
            Layout.rightMargin: root.sz.setWidth(30)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Étes-vous certain de vouloir supprimer cette liste?"
            color: Theme.backIcon
            font.pixelSize: root.sz.setSp(16)
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: root.sz.setHeight(20)
            Layout.leftMargin: root.sz.setWidth(32)
            Layout.rightMargin: root.sz.setWidth(32)
            spacing: root.sz.setWidth(16)

            SheetButton {
                objectName: "cancelDeleteButton"
                Layout.fillWidth: true
                text: "Annuler"
                fillColor: Theme.mutedText
                textColor: Theme.backIcon
                onClicked: root.flags.requestClose()
            }
            SheetButton {
                objectName: "confirmDeleteButton"
                Layout.fillWidth: true
                text: "Supprimer"
                busy: root.flags.busy
                onClicked: root.viewState.deleteList(root.flags, root.listId)
            }
        }
    }
}
