import QtQuick
import Kavro.Core

// The rounded text field of the forms. At most 50 characters for e-mail addresses and 30 for
// other texts unless `noMaxLength`.
RoundedTextField {
    id: root

    property int keyboardType: KeyboardType.Text
    property bool obscure: false
    // Capitalises the first letter of each sentence on keyboards that do so.
    property bool capitalizeSentences: true
    property bool noMaxLength: false
    property bool readOnly: false

    // The text after each edit by the user.
    signal edited(string text)
    signal tapped()

    maximumLength: FormFieldRules.maxLength(keyboardType, noMaxLength)
    input.echoMode: obscure ? TextInput.Password : TextInput.Normal
    input.readOnly: readOnly
    input.inputMethodHints: (keyboardType === KeyboardType.Email ? Qt.ImhEmailCharactersOnly
                             : keyboardType === KeyboardType.Phone ? Qt.ImhDialableCharactersOnly
                             : Qt.ImhNone)
                            | (capitalizeSentences ? Qt.ImhNone : Qt.ImhNoAutoUppercase)
                            | (obscure ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNone)

    Connections {
        target: root.input
        function onTextEdited() { root.edited(root.input.text) }
        function onPressed() { root.tapped() }
    }
}
