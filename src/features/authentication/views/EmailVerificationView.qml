import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Authentication

// The screen of the route "emailVerification": the four-digit code e-mailed to confirm an
// address, a resend once 10 seconds have passed, and the back road that deletes the stored
// registration of the address.
FormPage {
    id: root

    property var routeArguments: ({})
    readonly property bool busy: AuthenticationController.busy
    readonly property alias viewState: viewState
    readonly property real codeInset: sz.setInset(sz.isDesktopSize && !sz.isWideWindow ? 120 : 68)

    // The system back runs the screen's own back road.
    function handleBack(): bool {
        viewState.handleBackButtonPress()
        return true
    }

    fillsHeight: true
    PageFocus.firstControl: codeField.input

    EmailVerificationViewState {
        id: viewState
        arguments: root.routeArguments
    }

    heading: [
        CustomBackButton {
            objectName: "backButton"
            Layout.topMargin: root.sz.setHeight(23)
            onClicked: viewState.handleBackButtonPress()
        },
        Image {
            Layout.fillWidth: true
            Layout.preferredHeight: root.sz.setHeight(198)
            source: "qrc:/Kavro/Features/Authentication/assets/images/email_verification_image.svg"
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
    ]

    ScreenTitle {
        Layout.topMargin: root.sz.setHeight(Theme.spaceL)
        title: "Vérification E-mail"
        explanation: "Nous vous avons envoyé un code de vérification vers " + viewState.displayedEmail
                     + " afin vérifier votre adresse. Si vous n'apercevez pas ce courriel dans votre"
                     + " boîte de réception, vérifiez votre dossier pourriel ou «spam» car il se peut"
                     + " qu'il y soit."
    }

    VerificationCodeTextField {
        id: codeField

        objectName: "codeField"
        Layout.topMargin: root.sz.setHeight(32)
        Layout.fillWidth: true
        Layout.leftMargin: root.codeInset
        Layout.rightMargin: root.codeInset
        enabled: !root.busy
        text: viewState.code.text
        hasError: viewState.code.hasError
        completeFocusTarget: finishButton
        submitButton: finishButton
        onEdited: (text) => viewState.code.text = text
    }

    RequestErrorLine {
        objectName: "codeError"
        Layout.fillWidth: true
        leftInset: root.codeInset
        fontSize: root.sz.setSp(10)
        shown: viewState.code.hasError
        text: viewState.code.errorText
    }
    RequestErrorLine {
        objectName: "requestError"
        Layout.fillWidth: true
        leftInset: root.codeInset
        shown: viewState.requestError.hasError
        text: viewState.requestError.errorText
    }

    // The link and, once it was tapped, the "Renvoyer" button share one place.
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: root.sz.setHeight(48)

        TextLink {
            id: resendLink
            objectName: "resendLink"
            anchors.centerIn: parent
            visible: opacity > 0
            opacity: viewState.canResend ? 1 : 0
            text: "E-mail non reçu ?"
            color: Theme.primary
            font.pixelSize: root.sz.setSp(12)
            enabled: viewState.canResend
            onClicked: viewState.showResendButton()

            // Fades in; disappears at once.
            Behavior on opacity {
                enabled: viewState.canResend
                NumberAnimation { duration: 400 }
            }
        }

        // Created when it shows, so that its entrance starts then.
        Loader {
            id: resendButton

            anchors.fill: parent
            anchors.leftMargin: root.sz.setInset(26)
            anchors.rightMargin: root.sz.setInset(26)
            active: viewState.isResendShown
            sourceComponent: Component {
                AppButton {
                    objectName: "resendButton"
                    text: "Renvoyer"

                    DelayedSlideAnimation {
                        delay: 300
                    }
                }
            }
        }
        Binding {
            target: resendButton.item
            property: "busy"
            value: viewState.isResending
            when: resendButton.item !== null
        }
        Connections {
            target: resendButton.item
            ignoreUnknownSignals: true

            function onClicked() {
                viewState.resendVerificationCode()
            }
        }
    }

    Item { Layout.fillHeight: true; Layout.minimumHeight: root.sz.setHeight(Theme.spaceXl) }

    AppButton {
        id: finishButton

        objectName: "finishButton"
        Layout.alignment: Qt.AlignRight
        Layout.rightMargin: root.sz.setInset(26)
        Layout.bottomMargin: root.sz.setHeight(Theme.spaceXl)
        implicitWidth: root.sz.setHeight(root.sz.isDesktopSize ? 160 : 135)
        implicitHeight: root.sz.setHeight(48)
        text: "Terminer"
        busy: root.busy
        enabled: viewState.isCodeComplete
        opacity: enabled ? 1 : 0.5
        onClicked: {
            if (!root.busy)
                viewState.confirmEmail()
        }
    }
}
