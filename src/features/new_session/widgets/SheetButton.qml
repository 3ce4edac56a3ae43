import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavro.Core

// A rounded button of the player's sheets and dialogs; a small white spinner replaces its text
// while `busy`. Enter and Space press it.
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
            anchors.centerIn: parent
            visible: !root.busy
            text: root.text
            color: root.textColor
            font.pixelSize: root.sz.setSp(16)
            font.weight: Font.DemiBold
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: root.busy
            running: root.busy
            width: 20
            height: 20
            Material.accent: "white"
        }
    }
    background: Rectangle {
        radius: root.sz.setRadius(32)
        color: root.fillColor
        opacity: root.pressed ? 0.85 : 1
    }

    FocusRing { cornerRadius: root.sz.setRadius(32) }
    PointerCursor {}
}
