import QtQuick
import QtQuick.Layouts
import Kavro.Core

// One text input of a form: its caption (while the field has the focus or holds text), the
// rounded field bound both ways to a FormField of the screen's state, and its red error line.
ColumnLayout {
    id: root

    required property FormField field
    property string label
    property int keyboardType: KeyboardType.Text
    property bool capitalizeSentences: true
    property bool obscure: false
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
    AuthenticationTextfield {
        id: textField
        objectName: root.objectName + "Field"
        Layout.fillWidth: true
        hint: root.label
        keyboardType: root.keyboardType
        capitalizeSentences: root.capitalizeSentences
        obscure: root.obscure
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
