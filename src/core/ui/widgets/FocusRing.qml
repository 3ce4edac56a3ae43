import QtQuick
import Kavro.Core

// The keyboard focus ring that every control draws: a 2-px outline in the primary colour just
// outside the control's box. Put it inside the control; it follows the control's keyboard focus
// (`visualFocus` for controls, active focus otherwise) unless the control sets `shown` itself.
Rectangle {
    id: ring

    // The item whose focus it shows; the parent by default.
    property var control: parent
    property bool shown: control ? (control.visualFocus !== undefined ? control.visualFocus : control.activeFocus)
                                 : false
    // How far the ring stands outside the control's box.
    property real gap: 3
    // The corner radius of the control's own box.
    property real cornerRadius: 0
    // A round ring, for round buttons.
    property bool circle: false

    objectName: "focusRing"
    x: -gap
    y: -gap
    width: (parent ? parent.width : 0) + 2 * gap
    height: (parent ? parent.height : 0) + 2 * gap
    z: 100
    radius: circle ? Math.min(width, height) / 2 : cornerRadius > 0 ? cornerRadius + gap : 0
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    visible: shown
    Accessible.ignored: true
}
