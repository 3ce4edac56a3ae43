pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.PreviousSessions

// "Sélectionnez l'action": the actions a session's state allows. The navigator opens it as an
// overlay; a tap outside or Escape closes it without any action.
Popup {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property PreviousSessionsViewState viewState

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(sz.screenWidth - 48, 400)
    modal: true
    focus: true
    padding: sz.setHeight(18)

    background: Rectangle {
        color: Theme.surface
        radius: root.sz.setRadius(16)
    }

    onOpened: entries.itemAt(0).forceActiveFocus()

    ColumnLayout {
        width: parent.width
        spacing: root.sz.setHeight(6)
        Accessible.role: Accessible.Dialog
        Accessible.name: "Sélectionnez l'action"

        Label {
            textFormat: Text.PlainText
            objectName: "actionDialogTitle"
            Layout.fillWidth: true
            Layout.bottomMargin: root.sz.setHeight(Theme.spaceS)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Sélectionnez l'action"
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(18)
            font.weight: Font.DemiBold
        }
        Repeater {
            id: entries

            model: root.viewState ? root.viewState.dialogRows() : []

            DialogItem {
                required property var modelData
                required property int index

                objectName: "dialogItem" + modelData.label
                Layout.fillWidth: true
                text: modelData.label
                iconSource: modelData.icon
                onClicked: root.viewState.runAction(modelData.action)
                Keys.onUpPressed: if (index > 0) entries.itemAt(index - 1).forceActiveFocus()
                Keys.onDownPressed: if (index < entries.count - 1) entries.itemAt(index + 1).forceActiveFocus()
            }
        }
    }
}
