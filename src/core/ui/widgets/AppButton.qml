import QtQuick
import QtQuick.Controls
import Kavro.Core

// The full-width rounded button of the application's forms: filled in the primary colour, or
// outlined in it on the page colour.
Button {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property bool outlined: false

    implicitHeight: sz.setHeight(50)
    flat: true
    Accessible.name: text

    contentItem: Label {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.text
        font.pixelSize: root.sz.setSp(16)
        font.weight: Font.DemiBold
        color: root.outlined ? Theme.primary : Theme.onPrimary
    }

    background: Rectangle {
        radius: root.sz.setRadius(32)
        color: root.outlined ? Theme.scaffoldBackground : Theme.primary
        border.width: root.outlined ? 1.5 : 0
        border.color: Theme.primary

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.outlined ? Theme.primary : "white"
            opacity: root.pressed ? 0.16 : root.hovered ? 0.08 : 0
        }
    }

    PointerCursor {}
}
