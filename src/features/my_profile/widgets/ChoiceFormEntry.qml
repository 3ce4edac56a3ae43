import QtQuick
import QtQuick.Layouts
import Kavro.Core

// A field of the profile form that is filled only through its choice sheet: caption,
// read-only field with a drop-down arrow (a click, Enter or Space opens the sheet) and its red
// error line.
ColumnLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property FormField field
    property string label

    signal open()

    Layout.fillWidth: true
    spacing: 0

    AuthenticationLabel {
        Layout.fillWidth: true
        shown: textField.input.activeFocus || textField.text.length > 0
        text: root.label
    }
    AuthenticationTextfield {
        id: textField

        objectName: root.objectName + "Field"
        Layout.fillWidth: true
        hint: root.label
        readOnly: true
        hasError: root.field.hasError
        text: root.field.text
        // Keys the read-only input leaves pass on to the field.
        Keys.onReturnPressed: root.open()
        Keys.onEnterPressed: root.open()
        Keys.onSpacePressed: root.open()

        suffix: Image {
            width: root.sz.setHeight(28)
            height: width
            source: "qrc:/Kavro/Features/MyProfile/assets/icons/arrow_drop_down.svg"
            sourceSize.width: width
            sourceSize.height: height
            opacity: 0.6
        }

        // Opens on the click (not on the press), so that the release lands on nothing.
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                textField.input.forceActiveFocus()
                root.open()
            }
        }
    }
    AuthenticationHelperText {
        objectName: root.objectName + "Error"
        Layout.fillWidth: true
        shown: root.field.hasError
        text: root.field.errorText
    }
}
