import QtQuick
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Authentication

// Page 1 of the password change: the code e-mailed to the signed-in address.
ColumnLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property FormField code
    required property ErrorLine codeFailure
    property string email

    spacing: 0

    ScreenTitle {
        title: "Changer mot de passe"
        explanation: "Entrez le code pin envoyé à " + root.email + " puis appuyez sur suivant."
    }

    VerificationCodeTextField {
        objectName: "codeField"
        Layout.topMargin: root.sz.setHeight(48)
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
        objectName: "codeFailure"
        Layout.fillWidth: true
        leftInset: root.sz.setWidth(80)
        shown: root.codeFailure.hasError
        text: root.codeFailure.errorText
    }

    Item { Layout.fillHeight: true }
}
