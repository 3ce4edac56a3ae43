import QtQuick
import Kavro.Core

// The bottom sheet that confirms the sign-out chosen in the profile menu. The navigator opens
// it as an overlay; `menu` is the profile menu it came from.
ConfirmationSheet {
    id: root

    property QtObject menu

    message: "Voulez-vous vraiment déconnecter?"
    buttonShadows: true
    buttonMargin: sz.setWidth(32) + sz.setWidth(Theme.spaceL)
    onConfirmed: ProfilePopupMenuController.signOut(root.menu)
}
