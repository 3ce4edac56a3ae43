import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavro.Core

// The user's round avatar at the right of the home header and of every feature header; it
// opens the profile menu: "Mon profile", "Mon compte" and "Déconnexion".
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    // The avatar's diameter.
    property real size: sz.setHeight(30)
    // Replaces the "Mon profile" entry's own action (the home header's); a function or null.
    property var myProfileAction: null
    // Read when the button is built: the picture keeps the address of that moment.
    readonly property string avatarAddress: ProfilePopupMenuController.avatarAddress()

    implicitWidth: size + 2 * sz.setWidth(Theme.spaceXs)
    implicitHeight: size + 2 * sz.setHeight(Theme.spaceXs)

    AbstractButton {
        id: avatarButton

        objectName: "profileMenuButton"
        anchors.fill: parent
        Accessible.name: "Menu du profil"
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: menu.open()

        FocusRing { circle: true }

        contentItem: null
        background: null

        Image {
            anchors.centerIn: parent
            width: root.size
            height: root.size
            sourceSize.width: width
            sourceSize.height: height
            source: "qrc:/Kavro/Core/ui/assets/images/profile_image_logo_placeholder.svg"
            visible: !avatar.ready
        }
        // Drawn round once it is had: an account without one keeps the placeholder.
        ProfileNetworkPicture {
            id: avatar
            objectName: "avatar"
            anchors.centerIn: parent
            width: root.size
            height: root.size
            radius: root.size / 2
            address: root.avatarAddress
        }

        PointerCursor {}
    }

    AppMenu {
        id: menu

        objectName: "profileMenu"
        y: 47.5
        x: root.width - width
        topPadding: root.sz.setRadius(8)
        bottomPadding: root.sz.setRadius(8)
        cornerRadius: root.sz.setRadius(16)

        ProfilePopupMenuItem {
            objectName: "myProfileEntry"
            iconName: "badge"
            text: "Mon profile"
            onTriggered: ProfilePopupMenuController.select(ProfilePopupMenuSelection.MyProfile, root, root.myProfileAction)
        }
        ProfilePopupMenuItem {
            objectName: "myAccountEntry"
            iconName: "loyalty"
            text: "Mon compte"
            onTriggered: ProfilePopupMenuController.select(ProfilePopupMenuSelection.MonCompte, root, null)
        }
        ProfilePopupMenuItem {
            objectName: "disconnectEntry"
            iconName: "exit_to_app"
            text: "Déconnexion"
            onTriggered: ProfilePopupMenuController.select(ProfilePopupMenuSelection.Disconnect, root, null)
        }
    }
}
