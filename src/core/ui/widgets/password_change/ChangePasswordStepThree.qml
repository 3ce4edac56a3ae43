import QtQuick
import QtQuick.Layouts
import Kavro.Core

// Page 2 of the password change: the new password, twice. Only the confirmation can be shown.
ColumnLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property FormField password
    required property FormField confirmPassword
    required property ErrorLine requestError
    // The field that takes the focus when the page shows.
    readonly property Item firstField: passwordEntry.textField.input
    // The button that Enter in the confirmation presses.
    property Item submitButton: null

    spacing: 0

    ScreenTitle {
        title: "Changer mot de passe"
        explanation: "Entrez votre nouveau mot de passe"
    }

    TextFormEntry {
        id: passwordEntry

        objectName: "password"
        Layout.topMargin: root.sz.setHeight(34)
        field: root.password
        label: "Mot de passe"
        capitalizeSentences: false
        obscure: true
    }

    PasswordFormEntry {
        objectName: "confirmPassword"
        field: root.confirmPassword
        label: "Confirmer mot de passe"
        submitButton: root.submitButton
    }

    RequestErrorLine {
        objectName: "requestError"
        Layout.fillWidth: true
        shown: root.requestError.hasError
        text: root.requestError.errorText
    }

    Item { Layout.fillHeight: true }
}
