import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import Kavro.Core

// An entry of an AppMenu: an icon and a text, both in the menus' colour, under the click
// cursor, and the keyboard's ring inside its row. A disabled entry is drawn, icon and text, at
// half opacity and cannot be chosen; the menu gives the cursor over it.
MenuItem {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context

    Accessible.name: text
    icon.color: Theme.backIcon
    icon.width: sz.setHeight(24)
    icon.height: sz.setHeight(24)
    spacing: sz.setHeight(12)
    font.pixelSize: sz.setSp(16)
    font.weight: Font.Normal
    Material.foreground: Theme.backIcon

    contentItem: IconLabel {
        objectName: "menuItemContent"
        spacing: root.spacing
        mirrored: root.mirrored
        display: root.display
        alignment: Qt.AlignLeft
        icon: root.icon
        text: root.text
        font: root.font
        color: Theme.backIcon
        opacity: root.enabled ? 1 : 0.5
    }

    PointerCursor {}
    FocusRing { gap: -2 }
}
