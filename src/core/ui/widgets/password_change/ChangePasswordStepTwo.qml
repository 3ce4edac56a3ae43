import QtQuick
import QtQuick.Layouts
import Kavro.Core

// Page 1 of the password change (the reset before sign-in and the profile's change): the code
// e-mailed to the address.
ColumnLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property FormField code
    required property ErrorLine requestError
    // The e-mail field's text, trimmed and lower-cased.
    property string email
    property string title: "Vérification"
    // The room above the code field.
    property real codeTopMargin: sz.setHeight(75)
    // The field that takes the focus when the page shows.
    readonly property Item firstField: codeField.input
    // The button that Enter in the code presses.
    property Item submitButton: null
    // Insets of the code: wider on desktop windows, until the form keeps its readable width.
    function inset(phone: real, desktop: real): real {
        return root.sz.setInset(root.sz.isDesktopSize && !root.sz.isWideWindow ? desktop : phone)
    }

    spacing: 0

    ScreenTitle {
        title: root.title
        explanation: "Entrez le code pin envoyé à " + root.email + " puis appuyez sur suivant."
    }

    VerificationCodeTextField {
        id: codeField

        objectName: "codeField"
        Layout.topMargin: root.codeTopMargin
        Layout.fillWidth: true
        Layout.leftMargin: root.inset(68, 120)
        Layout.rightMargin: root.inset(68, 120)
        text: root.code.text
        hasError: root.code.hasError
        submitButton: root.submitButton
        onEdited: (text) => root.code.text = text
    }

    RequestErrorLine {
        objectName: "codeError"
        Layout.fillWidth: true
        leftInset: root.inset(80, 120)
        fontSize: root.sz.setSp(10)
        shown: root.code.hasError
        text: root.code.errorText
    }

    RequestErrorLine {
        objectName: "requestError"
        Layout.fillWidth: true
        leftInset: root.inset(80, 80)
        shown: root.requestError.hasError
        text: root.requestError.errorText
    }

    Item { Layout.fillHeight: true }
}
