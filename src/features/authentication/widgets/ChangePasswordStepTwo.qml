import QtQuick
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Authentication

// Page 1 of the password reset (and of the profile's password change): the code e-mailed to
// the address.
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

    spacing: 0

    ScreenTitle {
        title: root.title
        explanation: "Entrez le code pin envoyé à " + root.email + " puis appuyez sur suivant."
    }

    VerificationCodeTextField {
        objectName: "codeField"
        Layout.topMargin: root.codeTopMargin
        Layout.fillWidth: true
        Layout.leftMargin: root.sz.setWidth(root.sz.isDesktopSize ? 120 : 68)
        Layout.rightMargin: root.sz.setWidth(root.sz.isDesktopSize ? 120 : 68)
        text: root.code.text
        hasError: root.code.hasError
        onEdited: (text) => root.code.text = text
    }

    RequestErrorLine {
        objectName: "codeError"
        Layout.fillWidth: true
        leftInset: root.sz.setWidth(root.sz.isDesktopSize ? 120 : 80)
        fontSize: root.sz.setSp(10)
        shown: root.code.hasError
        text: root.code.errorText
    }

    RequestErrorLine {
        objectName: "requestError"
        Layout.fillWidth: true
        leftInset: root.sz.setWidth(80)
        shown: root.requestError.hasError
        text: root.requestError.errorText
    }

    Item { Layout.fillHeight: true }
}
