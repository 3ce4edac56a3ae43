import QtQuick
import QtQuick.Window
import Kavro.Core

// The keyboard focus ring that every control draws: a 2-px outline just outside the control's
// box. Put it inside the control. It shows while the control holds the keys and the keyboard is
// in use (FocusOwner.keyboardInUse), however the keys came to it: never after the pointer, until
// a key is pressed again. A control whose keys another item holds for it (a field's text input, a
// list's current row) says so by `focused`.
Rectangle {
    id: ring

    // The item whose focus it shows; the parent by default.
    property var control: parent
    // Whether the control holds the keys: by default, the control is the item that takes them.
    property bool focused: control ? control.activeFocus && control === Window.activeFocusItem : false
    readonly property bool shown: focused && FocusOwner.keyboardInUse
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
