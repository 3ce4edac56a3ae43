import QtQuick
import QtQuick.Controls
import Kavro.Core

// The look of the application's pop-up menus of entries (AppMenuItem): a white panel with a
// thin border and round corners (radius 8 unless the menu says otherwise), as wide as its widest
// entry, kept clear of the window's edges. It opens at a button, shifted by `openingOffset` from the button's top-left corner.
// The click cursor shows over every entry, a disabled one too; a press on a disabled entry
// does nothing.
Menu {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property point openingOffset: Qt.point(0, 0)
    // The radius of the panel's corners.
    property real cornerRadius: sz.setRadius(8)

    function openAt(button) {
        popup(button, openingOffset.x, openingOffset.y)
    }

    margins: sz.setWidth(Theme.spaceS)
    // Opened by the keyboard, its first entry that can be chosen is the current one.
    onOpened: FocusOwner.menuOpened(root)
    // As wide as its widest entry, whose text is never cut.
    width: {
        let widest = 0
        for (let i = 0; i < count; ++i)
            widest = Math.max(widest, itemAt(i).implicitWidth)
        return Math.max(implicitBackgroundWidth, widest + leftPadding + rightPadding)
    }

    background: Rectangle {
        objectName: "menuBackground"
        implicitWidth: 200
        implicitHeight: 40
        radius: root.cornerRadius
        color: Theme.surface
        border.color: Theme.fieldShadow
        border.width: 1
        // The click cursor over a disabled entry, which takes no hover: the cursor of an item
        // holds over the disabled items that lie on it. Every press inside the menu is the
        // menu's: one that no entry takes (a disabled entry, the border) ends here, and never
        // reaches what lies under the menu, a sheet that would take it for a press outside.
        MouseArea {
            objectName: "menuPressTaker"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            cursorShape: Qt.PointingHandCursor
        }
    }
}
