import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.MyProfile

// The deletion of the account, for good, after the password.
ScrollPage {
    id: root

    readonly property bool busy: MyProfileController.busy
    readonly property alias viewState: viewState

    maximumColumnWidth: 640
    endSpace: root.sz.setHeight(Theme.spaceXl)
    PageFocus.firstControl: passwordEntry.textField.input

    MyProfileDeleteAccountViewState { id: viewState }

    CustomBackButton {
        objectName: "backButton"
        Layout.topMargin: root.sz.setHeight(23)
        onClicked: NavigationService.pop()
    }
    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(Theme.spaceXl)
        Layout.leftMargin: root.sz.setInset(Theme.spaceXl)
        Layout.rightMargin: root.sz.setInset(Theme.spaceXl)
        text: "Supprimer mon compte"
        color: Theme.textDark
        font.pixelSize: root.sz.setSp(24)
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
    }
    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(Theme.spaceL)
        Layout.leftMargin: root.sz.setInset(Theme.spaceXl)
        Layout.rightMargin: root.sz.setInset(Theme.spaceXl)
        text: "Étes-vous certain de vouloir supprimer votre compte? une fois l'opération terminée vous perdrez définitivement l'accès à votre compte."
        color: Theme.backIcon
        font.pixelSize: root.sz.setSp(16)
        wrapMode: Text.Wrap
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(Theme.spaceXl)
        enabled: !root.busy
        spacing: 0

        PasswordFormEntry {
            id: passwordEntry

            objectName: "password"
            field: viewState.password
            label: "Mot de passe"
            submitButton: deleteButton
        }
        RequestErrorLine {
            objectName: "deleteFailure"
            Layout.fillWidth: true
            shown: viewState.deleteFailure.hasError
            text: viewState.deleteFailure.errorText
        }
        AppButton {
            id: deleteButton

            objectName: "deleteButton"
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setInset(26)
            Layout.rightMargin: root.sz.setInset(26)
            Layout.topMargin: root.sz.setHeight(Theme.spaceS)
            text: "Supprimer"
            busy: root.busy
            background: Rectangle {
                radius: root.sz.setRadius(32)
                color: Theme.error
            }
            onClicked: viewState.deleteAccount()
        }
    }
}
