import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.MyProfile

// The profile editing screen: picture, names, phone number, country, wilaya and faculty (in
// Algeria only) and level. It closes with whether a save succeeded.
ScrollPage {
    id: root

    readonly property bool busy: MyProfileController.busy
    readonly property alias viewState: viewState

    // The system back closes the screen with its result.
    function handleBack(): bool {
        viewState.handleBackButtonPress()
        return true
    }

    // The whole page scrolls: the back button, the title, then the content.
    fillsHeight: true
    maximumColumnWidth: 640

    MyProfileModifyInfoViewState { id: viewState }

    // The picture, once the form is loaded.
    PageFocus.firstControl: pictureButton

    CustomBackButton {
        objectName: "backButton"
        Layout.topMargin: root.sz.setHeight(23)
        onClicked: viewState.handleBackButtonPress()
    }

    Label {
        objectName: "pageTitle"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(Theme.spaceS)
        Layout.leftMargin: root.sz.setInset(Theme.spaceXl)
        Layout.rightMargin: root.sz.setInset(Theme.spaceXl)
        text: "Modifier profil"
        color: Theme.textDark
        font.pixelSize: root.sz.setSp(24)
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }

    // The content: the spinner, the error panel or the form.
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: form.visible ? form.implicitHeight + root.sz.setHeight(Theme.spaceXl) : 0

        PageSpinner {
            objectName: "loadingSpinner"
            anchors.centerIn: parent
            visible: viewState.isLoading
        }

        LoadingError {
            objectName: "loadingErrorPanel"
            anchors.fill: parent
            visible: !viewState.isLoading && viewState.hasLoadingError
            imagePath: "qrc:/Kavro/Core/ui/assets/images/network_error.svg"
            message: viewState.loadingErrorMessage
            pullToRefresh: true
            onPulled: viewState.getProfileInfo()
        }

        ColumnLayout {
            id: form

            objectName: "formColumn"
            width: parent.width
            visible: !viewState.isLoading && !viewState.hasLoadingError
            spacing: 0

            // The picture: a click picks and sends a new one.
            Item {
                id: pictureButton
                objectName: "pictureButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: root.sz.setHeight(Theme.spaceS)
                implicitWidth: picture.implicitWidth
                implicitHeight: picture.implicitHeight
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "Changer la photo de profil"
                Keys.onReturnPressed: viewState.uploadProfilePicture()
                Keys.onEnterPressed: viewState.uploadProfilePicture()
                Keys.onSpacePressed: viewState.uploadProfilePicture()

                ProfilePicture {
                    id: picture
                    anchors.fill: parent
                    visible: !MyProfileController.isUploadingPicture
                    address: viewState.pictureAddress
                }
                // The veil with its pencil over the whole picture, in the picture's box.
                Rectangle {
                    objectName: "pictureVeil"
                    anchors.fill: parent
                    radius: picture.radius
                    color: MyProfileController.isUploadingPicture ? Theme.mutedText : Theme.scrim

                    Image {
                        anchors.centerIn: parent
                        visible: !MyProfileController.isUploadingPicture
                        width: root.sz.setHeight(32)
                        height: width
                        source: "qrc:/Kavro/Features/MyProfile/assets/icons/edit_white.svg"
                        sourceSize.width: width
                        sourceSize.height: height
                    }
                    PageSpinner {
                        objectName: "uploadSpinner"
                        anchors.centerIn: parent
                        visible: MyProfileController.isUploadingPicture
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !MyProfileController.isUploadingPicture
                    cursorShape: Qt.PointingHandCursor
                    onClicked: viewState.uploadProfilePicture()
                }
                FocusRing { cornerRadius: picture.radius }
            }

            Item { Layout.preferredHeight: root.sz.setHeight(Theme.spaceL) }

            // The fields ignore input while a request runs.
            ColumnLayout {
                Layout.fillWidth: true
                enabled: !root.busy
                spacing: 0

                TextFormEntry {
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
                    objectName: "phoneNumber"
                    field: viewState.phoneNumber
                    label: "Numéro téléphone"
                    keyboardType: KeyboardType.Phone
                    // The last field typed in: the others open their choices.
                    submitButton: saveButton
                }
                ChoiceFormEntry {
                    objectName: "country"
                    field: viewState.country
                    label: "Pays"
                    onOpen: viewState.openSheet(MyProfileModifyInfoViewState.Country)
                }
                ChoiceFormEntry {
                    objectName: "wilaya"
                    visible: viewState.showsAlgeriaFields
                    field: viewState.wilaya
                    label: "Wilaya"
                    onOpen: viewState.openSheet(MyProfileModifyInfoViewState.Wilaya)
                }
                ChoiceFormEntry {
                    objectName: "faculty"
                    visible: viewState.showsAlgeriaFields
                    field: viewState.faculty
                    label: "Faculté"
                    onOpen: viewState.openSheet(MyProfileModifyInfoViewState.Faculty)
                }
                ChoiceFormEntry {
                    objectName: "level"
                    field: viewState.level
                    label: "Niveau"
                    onOpen: viewState.openSheet(MyProfileModifyInfoViewState.Level)
                }
                RequestErrorLine {
                    objectName: "saveError"
                    Layout.fillWidth: true
                    shown: viewState.saveError.hasError
                    text: viewState.saveError.errorText
                }
                AppButton {
                    id: saveButton

                    objectName: "saveButton"
                    Layout.fillWidth: true
                    Layout.leftMargin: root.sz.setInset(26)
                    Layout.rightMargin: root.sz.setInset(26)
                    Layout.topMargin: root.sz.setHeight(Theme.spaceS)
                    text: "Enregistrer"
                    enabled: viewState.isModified
                    opacity: enabled ? 1 : 0.5
                    busy: root.busy
                    onClicked: viewState.save()
                }
            }
        }
    }
}
