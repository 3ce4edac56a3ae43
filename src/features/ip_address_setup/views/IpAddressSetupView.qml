import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.IpAddressSetup

// The address of the back-end machine for this run (not reachable in the production build).
Page {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property IpAdressSetupController controller

    background: Rectangle { color: Theme.scaffoldBackground }

    function onPressAction() {
        TrimTextFieldUtility.trim(addressField.input)
        root.controller.onPressAction(addressField.text)
    }

    NoGlowFlickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight)

        ColumnLayout {
            id: column

            // The fields' insets follow the window's width, so the column spans it.
            y: Math.max(0, (scroller.height - implicitHeight) / 2)
            width: scroller.width
            spacing: 0

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: root.sz.setWidth(24)
                Layout.rightMargin: root.sz.setWidth(24)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Veuillez saisir l'adresse IP de votre machine"
                color: Theme.textDark
                font.pixelSize: root.sz.setSp(20)
                font.weight: Font.Bold
            }

            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: root.sz.setHeight(24)
                Layout.preferredWidth: Math.min(root.sz.setHeight(220), column.width - root.sz.setWidth(48))
                Layout.preferredHeight: Layout.preferredWidth * 200 / 240
                source: "qrc:/Kavro/Features/IpAddressSetup/assets/images/maintenance.svg"
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
            }

            AuthenticationLabel {
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(24)
                shown: addressField.input.activeFocus || addressField.text.length > 0
                text: "Adresse IP"
            }

            AuthenticationTextfield {
                id: addressField

                Layout.fillWidth: true
                hint: "Adresse IP"
                capitalizeSentences: false
                noMaxLength: true
                hasError: root.controller.hasError
                text: root.controller.initialAddress
                input.onAccepted: root.onPressAction()
            }

            AuthenticationHelperText {
                Layout.fillWidth: true
                shown: root.controller.hasError
                text: root.controller.errorText
            }

            AppButton {
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(24)
                Layout.leftMargin: root.sz.setWidth(24)
                Layout.rightMargin: root.sz.setWidth(24)
                text: "Suivant"
                onClicked: root.onPressAction()
            }
        }
    }
}
