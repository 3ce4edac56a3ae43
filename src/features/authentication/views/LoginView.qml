import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Authentication

// The sign-in form of the route "login": e-mail and password, a red line for a refused
// sign-in, and the link to the password reset. The form is sent by its button only.
FormPage {
    id: root

    readonly property bool busy: AuthenticationController.busy
    readonly property alias viewState: viewState

    LoginViewState { id: viewState }

    formTopMargin: root.sz.setHeight(176)
    blocked: root.busy
    PageFocus.firstControl: emailEntry.textField.input

    heading: [
        CustomBackButton {
            objectName: "backButton"
            Layout.topMargin: root.sz.setHeight(23)
            onClicked: NavigationService.pop()
        },
        Image {
            Layout.topMargin: root.sz.setHeight(17)
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: root.sz.setHeight(144)
            Layout.preferredHeight: root.sz.setHeight(144)
            source: "qrc:/Kavro/Core/ui/assets/images/intro_screen_image.svg"
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
    ]

    TextFormEntry {
        id: emailEntry

        objectName: "email"
        field: viewState.email
        label: "Email"
        keyboardType: KeyboardType.Email
        capitalizeSentences: false
    }
    PasswordFormEntry {
        objectName: "password"
        field: viewState.password
        label: "Mot de passe"
    }

    RequestErrorLine {
        objectName: "requestError"
        Layout.fillWidth: true
        shown: viewState.requestError.hasError
        text: viewState.requestError.errorText
    }

    AppButton {
        objectName: "loginButton"
        HeroTag.tag: "buttonHero"
        HeroTag.shuttle: AppButtonShuttle {}
        Layout.topMargin: root.sz.setHeight(32)
        Layout.fillWidth: true
        Layout.leftMargin: root.sz.setInset(26)
        Layout.rightMargin: root.sz.setInset(26)
        implicitHeight: root.sz.setHeight(48)
        text: "Connexion"
        shadowColor: Theme.primary
        busy: root.busy
        onClicked: viewState.onPressAction()
    }

    TextLink {
        objectName: "forgotPasswordLink"
        Layout.topMargin: root.sz.setHeight(Theme.spaceL)
        Layout.bottomMargin: root.sz.setHeight(Theme.spaceXl)
        Layout.alignment: Qt.AlignRight
        Layout.rightMargin: root.sz.setInset(35)
        text: "mot de passe oublié?"
        color: Theme.primary
        font.pixelSize: root.sz.setSp(12)
        onClicked: viewState.openChangePassword()
    }
}
