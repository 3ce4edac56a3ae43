pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// A tool of the card: a round button with its icon above its label; orange when active. The
// filled icon and the outline picture each have their own height, in pixels.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string label
    property bool active: false
    property url activeIcon
    property url outlineIcon
    // What the outline picture says to assistive technology ("Heart icon").
    property string outlineIconName
    property real activeIconSize: sz.setHeight(26)
    property real outlineIconSize: sz.setHeight(24)
    readonly property real iconSize: active ? activeIconSize : outlineIconSize
    signal activated()

    implicitHeight: button.height + caption.height

    RoundButton {
        id: button
        objectName: "toolIcon"
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.sz.setHeight(60)
        height: width
        flat: true
        icon.source: root.active ? root.activeIcon : root.outlineIcon
        icon.color: root.active ? Theme.accent : Theme.backIcon
        icon.width: root.iconSize
        icon.height: root.iconSize
        ToolTip.visible: tip.shown
        ToolTip.text: root.label
        ToolTipRule { id: tip }
        Accessible.name: root.label
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: root.activated()
        background: IconButtonHighlight {}
        FocusRing { circle: true; gap: -4 }
        PointerCursor {}
        OutlinePictureName {
            anchors.centerIn: parent
            width: button.icon.width
            height: button.icon.height
            name: root.outlineIconName
            shown: !root.active
        }
    }
    Label {
        textFormat: Text.PlainText
        id: caption
        anchors.top: button.bottom
        anchors.topMargin: -root.sz.setHeight(Theme.spaceS)
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.label
        color: root.active ? Theme.accent : Theme.backIcon
        font.pixelSize: root.sz.setSp(12)
        font.weight: Font.Light
    }
}
