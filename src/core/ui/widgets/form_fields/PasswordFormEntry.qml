import QtQuick
import QtQuick.Layouts
import Kavro.Core

// One password input of a form, with the eye button that shows or hides the text: caption,
// field bound both ways to a FormField of the screen's state, red error line.
ColumnLayout {
    id: root

    required property FormField field
    property string label
    readonly property alias textField: textField
    // The button that Enter in the field presses (the form's main button, for its last field).
    property alias submitButton: textField.submitButton

    Layout.fillWidth: true
    spacing: 0

    AuthenticationLabel {
        Layout.fillWidth: true
        shown: textField.input.activeFocus || textField.text.length > 0
        text: root.label
    }
    AuthenticationTextfieldPassword {
        id: textField
        objectName: root.objectName + "Field"
        Layout.fillWidth: true
        hint: root.label
        hasError: root.field.hasError
        text: root.field.text
        onTextChanged: root.field.text = text
    }
    AuthenticationHelperText {
        objectName: root.objectName + "Error"
        Layout.fillWidth: true
        shown: root.field.hasError
        text: root.field.errorText
    }
}
