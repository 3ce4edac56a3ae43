import QtQuick
import Kavro.Core

// One entry of the profile menu: an icon in the primary colour and its title.
AppMenuItem {
    property string iconName

    height: 48
    icon.source: "qrc:/Kavro/Core/ui/assets/icons/" + iconName + ".svg"
    icon.color: Theme.primary
    font.pixelSize: sz.setSp(17)
}
