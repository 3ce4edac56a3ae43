import QtQuick
import QtQuick.Controls
import Kavro.Core

// The back button of the sign-in, account and profile screens, inset from the left edge of
// its box; callers pop their route in onClicked.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context

    signal clicked()

    implicitWidth: sz.setWidth(13) + sz.setHeight(56)
    implicitHeight: sz.setHeight(56)

    ToolButton {
        x: root.sz.setWidth(13)
        anchors.verticalCenter: parent.verticalCenter
        width: root.sz.setHeight(56)
        height: width
        padding: 0
        icon.source: "qrc:/Kavro/Core/ui/assets/icons/arrow_back.svg"
        icon.width: root.sz.setHeight(Theme.spaceXl)
        icon.height: root.sz.setHeight(Theme.spaceXl)
        icon.color: Theme.backIcon
        display: AbstractButton.IconOnly
        text: "Retour"
        ToolTip.visible: tip.shown
        ToolTip.text: "Retour"
        ToolTipRule { id: tip }
        Accessible.name: "Retour"
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: root.clicked()

        background: IconButtonHighlight {}
        FocusRing { circle: true; gap: -4 }
        PointerCursor {}
    }
}
