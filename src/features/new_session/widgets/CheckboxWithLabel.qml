import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession

// A checkbox with its label. It holds no state: the caller passes `value` and decides what a
// tap on the box (`changed`, with the box's new state) and on the label (`labelTap`) change.
OptionWithLabel {
    id: root

    keyboardFocus: checkBox.activeFocus

    property bool value
    // The box, which takes the keys.
    readonly property alias box: checkBox
    // What assistive tools and tests call the box; the label by default.
    property string accessibleName: label

    signal changed(bool newValue)

    CheckBox {
        id: checkBox
        objectName: "optionBox"
        anchors.centerIn: parent
        padding: 0
        scale: root.boxSize / 18
        // The caller decides what a tap changes: the box does not toggle itself.
        nextCheckState: () => checkState
        checked: root.value
        Accessible.name: root.accessibleName
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: root.changed(!root.value)

        PointerCursor {}
    }
}
