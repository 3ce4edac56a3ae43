import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Authentication

// The account-creation form of the route "registration": last name, first name, e-mail and
// password. An address already registered shows a line with links to sign in, to reset the
// password or to confirm the address.
FormPage {
    id: root

    readonly property bool busy: AuthenticationController.busy
    readonly property alias viewState: viewState

    RegistrationViewState { id: viewState }

    formTopMargin: root.sz.setHeight(46)
    blocked: root.busy
    PageFocus.firstControl: lastNameEntry.textField.input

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
        id: lastNameEntry

        objectName: "lastName"
        field: viewState.lastName
        label: "Nom"
    }
    TextFormEntry {
        objectName: "firstName"
        field: viewState.firstName
        label: "Prénom"
    }
    TextFormEntry {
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
        submitButton: registerButton
    }

    LinkedText {
        objectName: "emailTakenLine"
        Layout.fillWidth: true
        Layout.leftMargin: root.sz.setInset(55)
        Layout.rightMargin: root.sz.setInset(Theme.spaceL)
        visible: viewState.isEmailTaken
        parts: ["Email existe déjà, cliquez ", "login", " pour connecter, ou cliquez ",
                "reset", " pour réinitialiser votre mot de passe"]
        onLinkTapped: (link) => link === "login" ? viewState.openLogin() : viewState.openChangePassword()
    }
    LinkedText {
        objectName: "emailNotConfirmedLine"
        Layout.fillWidth: true
        Layout.leftMargin: root.sz.setInset(55)
        Layout.rightMargin: root.sz.setInset(Theme.spaceL)
        visible: viewState.isEmailNotConfirmed
        parts: ["Email existe déjà mais non confirmé, cliquez ", "confirm", " pour confirmer"]
        onLinkTapped: viewState.openEmailVerification()
    }

    RequestErrorLine {
        objectName: "requestError"
        Layout.fillWidth: true
        bandHeight: root.sz.setHeight(14)
        shown: viewState.requestError.hasError
        text: viewState.requestError.errorText
    }

    AppButton {
        id: registerButton

        objectName: "registerButton"
        HeroTag.tag: "buttonHero"
        HeroTag.shuttle: AppButtonShuttle {}
        Layout.topMargin: root.sz.setHeight(32)
        Layout.fillWidth: true
        Layout.leftMargin: root.sz.setInset(26)
        Layout.rightMargin: root.sz.setInset(26)
        implicitHeight: root.sz.setHeight(48)
        text: "S'inscrire"
        shadowColor: Theme.primary
        busy: root.busy
        onClicked: viewState.onPressAction()
    }

    TextLink {
        objectName: "loginLink"
        Layout.topMargin: root.sz.setHeight(Theme.spaceL)
        Layout.bottomMargin: root.sz.setHeight(Theme.spaceXl)
        Layout.alignment: Qt.AlignRight
        Layout.rightMargin: root.sz.setInset(35)
        text: "Vous avez déja un compte?"
        color: Theme.primary
        font.pixelSize: root.sz.setSp(12)
        onClicked: viewState.openLogin()
    }
}
