import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.IpAddressSetup

// The address of the back-end machine for this run (not reachable in the production build).
ScrollPage {
    id: root

    property IpAdressSetupController controller
    readonly property alias viewState: viewState

    fillsHeight: true
    centredVertically: true
    PageFocus.firstControl: addressField.input

    IpAddressSetupViewState {
        id: viewState
        controller: root.controller
    }

    function onPressAction() {
        TrimTextFieldUtility.trim(addressField.input)
        viewState.onPressAction(addressField.text)
    }

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.leftMargin: root.sz.setInset(Theme.spaceXl)
        Layout.rightMargin: root.sz.setInset(Theme.spaceXl)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Veuillez saisir l'adresse IP de votre machine"
        color: Theme.textDark
        font.pixelSize: root.sz.setSp(20)
        font.weight: Font.Bold
    }

    Image {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: root.sz.setHeight(Theme.spaceXl)
        Layout.preferredWidth: Math.min(root.sz.setHeight(220), root.columnWidth - root.sz.setInset(48))
        Layout.preferredHeight: Layout.preferredWidth * 200 / 240
        source: "qrc:/Kavro/Features/IpAddressSetup/assets/images/maintenance.svg"
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
    }

    AuthenticationLabel {
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(Theme.spaceXl)
        shown: addressField.input.activeFocus || addressField.text.length > 0
        text: "Adresse IP"
    }

    AuthenticationTextfield {
        id: addressField

        Layout.fillWidth: true
        hint: "Adresse IP"
        capitalizeSentences: false
        noMaxLength: true
        hasError: viewState.hasError
        text: viewState.initialAddress
        input.onAccepted: root.onPressAction()
    }

    AuthenticationHelperText {
        Layout.fillWidth: true
        shown: viewState.hasError
        text: viewState.errorText
    }

    AppButton {
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(Theme.spaceXl)
        Layout.leftMargin: root.sz.setInset(Theme.spaceXl)
        Layout.rightMargin: root.sz.setInset(Theme.spaceXl)
        text: "Suivant"
        onClicked: root.onPressAction()
    }
}
