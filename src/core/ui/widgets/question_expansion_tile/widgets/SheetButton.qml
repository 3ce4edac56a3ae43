pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// A button of the question sheets: 48 high, fully rounded, its text or, while `busy`, a white
// spinner of 30 by 30. Its background fills the whole button (the style's insets dropped).
Button {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property color fillColor: Theme.primary
    property color textColor: Theme.onPrimary
    // The colour of the soft shadow under the button; none while transparent.
    property color shadowColor: "transparent"
    property bool busy: false
    property url iconSource

    implicitHeight: sz.setHeight(48)
    topInset: 0
    bottomInset: 0
    flat: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: root.sz.setWidth(Theme.spaceS)
            visible: !root.busy
            Label {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                color: root.textColor
                font.pixelSize: root.sz.setSp(16)
                font.weight: Font.DemiBold
            }
            IconImage {
                anchors.verticalCenter: parent.verticalCenter
                visible: String(root.iconSource) !== ""
                source: root.iconSource
                color: root.textColor
                sourceSize.width: root.sz.setHeight(22)
                sourceSize.height: root.sz.setHeight(22)
            }
        }
        SmallSpinner {
            objectName: "buttonSpinner"
            anchors.centerIn: parent
            visible: root.busy
            running: root.busy
            width: root.sz.setHeight(30)
            height: width
            strokeWidth: root.sz.setHeight(3)
            color: root.textColor
        }
    }

    background: Item {
        ButtonShadow {
            objectName: "buttonShadow"
            visible: root.shadowColor.a > 0
            radius: root.sz.setRadius(32)
            color: root.shadowColor
        }
        Rectangle {
            anchors.fill: parent
            radius: root.sz.setRadius(32)
            color: root.fillColor
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Theme.lightOverlay
                opacity: root.pressed ? 0.16 : root.hovered ? 0.08 : 0
            }
        }
    }

    FocusRing { cornerRadius: root.sz.setRadius(32) }
    PointerCursor {}
}
