import QtQuick
import Kavro.Core

// The background of the flat buttons (round icon buttons, text buttons): a soft grey disc, or
// a rounded box with `cornerRadius`, while hovered or pressed. The keyboard focus shows as the
// shared focus ring instead of the style's own focus ripple.
Item {
    id: root

    // The button it belongs to; the parent by default.
    property var control: parent
    // -1: a disc as high as the button; otherwise a box over the whole button.
    property real cornerRadius: -1

    implicitWidth: 40
    implicitHeight: 40

    Rectangle {
        anchors.centerIn: parent
        width: root.cornerRadius < 0 ? Math.min(root.width, root.height) : root.width
        height: root.cornerRadius < 0 ? width : root.height
        radius: root.cornerRadius < 0 ? width / 2 : root.cornerRadius
        color: Theme.darkOverlay
        opacity: !root.control || !root.control.enabled ? 0
                 : root.control.pressed ? 0.12 : root.control.hovered ? 0.06 : 0

        Behavior on opacity { NumberAnimation { duration: 100 } }
    }
}
