import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavro.Core

// The common look of the form fields: a white rounded field with a soft shadow, inset from
// the sides, whose outline turns red while the field has an error. Assistive tools know it by its
// hint unless the caller names it.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property alias text: input.text
    // The text input itself, for focus, trimming and edits.
    readonly property alias input: input
    property string hint
    property bool hasError: false
    property int maximumLength: FormFieldRules.maxLength(KeyboardType.Text)
    // Shown at the right end inside the field.
    property alias suffix: suffixSlot.data
    // The button that Enter in the field presses, as a click does (the form's main button, for
    // its last field); none by default.
    property Item submitButton: null

    implicitWidth: parent ? parent.width : sz.setWidth(375)
    implicitHeight: sz.setHeight(48)

    BoxShadow {
        objectName: "fieldShadow"
        x: input.x
        width: input.width
        height: input.height
        radius: root.sz.setRadius(36)
        color: Theme.fieldShadow
        offsetX: 3
        offsetY: 4
        blur: 9
    }

    TextField {
        id: input

        x: root.sz.setInset(23)
        width: root.width - 2 * root.sz.setInset(23)
        height: root.height
        leftPadding: root.sz.setInset(32)
        rightPadding: suffixSlot.children.length > 0 ? suffixSlot.width : root.sz.setInset(32)
        topPadding: 0
        bottomPadding: 0
        verticalAlignment: TextInput.AlignVCenter
        maximumLength: root.maximumLength
        placeholderText: root.hint
        placeholderTextColor: Theme.hint
        color: Theme.textDark
        passwordCharacter: "*"
        font.pixelSize: root.sz.setSp(16)
        font.weight: Font.Normal
        selectByMouse: true
        Material.accent: Theme.cursor
        Accessible.name: root.hint
        Keys.onReturnPressed: event => event.accepted = KeyboardFocus.press(root.submitButton)
        Keys.onEnterPressed: event => event.accepted = KeyboardFocus.press(root.submitButton)

        background: Rectangle {
            objectName: "fieldOutline"
            radius: root.sz.setRadius(32)
            color: Theme.surface
            border.width: 1
            border.color: root.hasError ? Theme.error : Theme.surface
        }

        // A field shows the ring while it takes the keys, however it got them.
        FocusRing {
            cornerRadius: root.sz.setRadius(32)
            focused: input.activeFocus
        }

        Item {
            id: suffixSlot
            anchors.right: parent.right
            anchors.rightMargin: root.sz.setInset(Theme.spaceS)
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
