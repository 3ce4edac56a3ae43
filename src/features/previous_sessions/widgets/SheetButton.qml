import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavro.Core

// One of the two fully rounded buttons of the delete sheet; a white spinner replaces its label
// while its request runs.
Button {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property color textColor
    property color fillColor
    property bool busy: false

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.preferredHeight: sz.setHeight(48)
    flat: true
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        Label {
            textFormat: Text.PlainText
            anchors.fill: parent
            visible: !root.busy
            text: root.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: root.textColor
            font.pixelSize: root.sz.setSp(16)
            font.weight: Font.DemiBold
        }
        BusyIndicator {
            objectName: "buttonSpinner"
            anchors.centerIn: parent
            width: root.sz.setHeight(26)
            height: width
            visible: root.busy
            running: root.busy
            Material.accent: "white"
        }
    }
    background: Rectangle {
        radius: height / 2
        color: root.fillColor
        opacity: root.pressed ? 0.85 : 1
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.textDark
    }

    PointerCursor {}
}
