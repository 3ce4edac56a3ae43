import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.MyProfile

// The profile page: the user's picture, name and address, and the five profile entries.
ScrollPage {
    id: root

    readonly property string iconFolder: "qrc:/Kavro/Features/MyProfile/assets/icons/"

    maximumColumnWidth: 640
    endSpace: root.sz.setHeight(Theme.spaceXl)

    MyProfileMainViewState { id: viewState }

    PageFocus.firstControl: modifyInfosEntry

    CustomBackButton {
        objectName: "backButton"
        Layout.topMargin: root.sz.setHeight(23)
        onClicked: NavigationService.pop()
    }

    ProfilePicture {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: root.sz.setHeight(Theme.spaceM)
        address: viewState.pictureAddress
    }
    Label {
        textFormat: Text.PlainText
        objectName: "fullName"
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(Theme.spaceL)
        Layout.leftMargin: root.sz.setInset(Theme.spaceXl)
        Layout.rightMargin: root.sz.setInset(Theme.spaceXl)
        horizontalAlignment: Text.AlignHCenter
        text: viewState.fullName
        color: Theme.textDark
        font.pixelSize: root.sz.setSp(24)
        font.weight: Font.Bold
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Label {
        textFormat: Text.PlainText
        objectName: "email"
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(Theme.spaceXs)
        Layout.leftMargin: root.sz.setInset(Theme.spaceXl)
        Layout.rightMargin: root.sz.setInset(Theme.spaceXl)
        horizontalAlignment: Text.AlignHCenter
        text: viewState.displayedEmail
        color: Theme.backIcon
        font.pixelSize: root.sz.setSp(16)
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Item { Layout.preferredHeight: root.sz.setHeight(Theme.spaceXl) }

    // The rows answer the arrows, as the rows of a list do.
    MyProfileItem {
        id: modifyInfosEntry
        objectName: "modifyInfosEntry"
        KeyNavigation.down: settingsEntry
        text: "Modifier profil"
        iconSource: root.iconFolder + "edit.svg"
        onClicked: viewState.openModifyInfos()
    }
    MyProfileItem {
        id: settingsEntry
        objectName: "settingsEntry"
        KeyNavigation.up: modifyInfosEntry
        KeyNavigation.down: changePasswordEntry
        text: "Paramètres"
        iconSource: root.iconFolder + "settings.svg"
        onClicked: viewState.openSettings()
    }
    MyProfileItem {
        id: changePasswordEntry
        objectName: "changePasswordEntry"
        KeyNavigation.up: settingsEntry
        KeyNavigation.down: deleteAccountEntry
        text: "Changer mot de passe"
        iconSource: root.iconFolder + "lock.svg"
        onClicked: viewState.openChangePassword()
    }
    MyProfileItem {
        id: deleteAccountEntry
        objectName: "deleteAccountEntry"
        KeyNavigation.up: changePasswordEntry
        KeyNavigation.down: aboutEntry
        text: "Supprimer mon compte"
        iconSource: root.iconFolder + "delete.svg"
        onClicked: viewState.openDeleteAccount()
    }
    MyProfileItem {
        id: aboutEntry
        objectName: "aboutEntry"
        KeyNavigation.up: deleteAccountEntry
        text: "À propos"
        iconSource: root.iconFolder + "info.svg"
        onClicked: viewState.openAbout()
    }
}
