import QtQuick
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Authentication

// Page 0 of the password reset: the account's e-mail address.
ColumnLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property FormField email
    required property ErrorLine requestError
    property bool isEmailNotConfirmed: false
    // The field that takes the focus when the page shows.
    readonly property Item firstField: emailEntry.textField.input
    // The button that Enter in the address presses.
    property Item submitButton: null

    // "ici" of the line for an address that is not confirmed.
    signal confirmEmailTapped()

    spacing: 0

    ScreenTitle {
        title: "Mot de passe oublié"
        explanation: "Entrez l’email associé à votre compte et nous vous enverrons un code de vérification"
    }

    TextFormEntry {
        id: emailEntry

        objectName: "email"
        Layout.topMargin: root.sz.setHeight(Theme.spaceL)
        field: root.email
        label: "Email"
        keyboardType: KeyboardType.Email
        capitalizeSentences: false
        submitButton: root.submitButton
    }

    LinkedText {
        objectName: "emailNotConfirmedLine"
        Layout.fillWidth: true
        Layout.leftMargin: root.sz.setInset(55)
        Layout.rightMargin: root.sz.setInset(Theme.spaceL)
        visible: root.isEmailNotConfirmed
        parts: ["Email non confirmé, cliquez ", "confirm", " pour cofirmer"]
        onLinkTapped: root.confirmEmailTapped()
    }

    RequestErrorLine {
        objectName: "requestError"
        Layout.fillWidth: true
        shown: root.requestError.hasError
        text: root.requestError.errorText
    }

    Item { Layout.fillHeight: true }
}
