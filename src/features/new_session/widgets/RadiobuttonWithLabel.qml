import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession

// A radio button with its label, standing for one value of a group. It holds no state: it
// shows as selected when `groupValue` equals `value`; a tap on the button while it is not
// selected emits `changed` with `value`, a tap on the label `labelTap`.
OptionWithLabel {
    id: root

    property var value
    property var groupValue
    readonly property bool selected: value === groupValue

    signal changed(var newValue)

    labelColor: Theme.textDark

    RadioButton {
        objectName: "optionBox"
        anchors.centerIn: parent
        padding: 0
        scale: root.boxSize / 18
        autoExclusive: false
        // The group it stands in is the one Tab stop; the arrows move its choice.
        focusPolicy: Qt.NoFocus
        checked: root.selected
        Accessible.name: root.label
        onClicked: {
            if (!root.selected)
                root.changed(root.value)
            // The caller decides what a tap changes: show its choice, not the button's own.
            checked = Qt.binding(() => root.selected)
        }

        PointerCursor {}
    }
}
