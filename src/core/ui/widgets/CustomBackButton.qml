import QtQuick
import QtQuick.Controls
import Kavro.Core

// The back button of the sign-in, account and profile screens; callers pop their route in
// onClicked.
ToolButton {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context

    implicitWidth: sz.setHeight(56)
    implicitHeight: sz.setHeight(56)
    padding: 0
    icon.source: "qrc:/Kavro/Core/ui/assets/icons/arrow_back.svg"
    icon.width: sz.setHeight(24)
    icon.height: sz.setHeight(24)
    icon.color: Theme.backIcon
    display: AbstractButton.IconOnly
    text: "Retour"
    ToolTip.visible: hovered
    ToolTip.text: "Retour"
    Accessible.name: "Retour"

    PointerCursor {}
}
