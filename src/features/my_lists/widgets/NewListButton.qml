import QtQuick
import QtQuick.Controls
import Kavro.Core

// The round "Nouvelle liste" button of the lists screen.
RoundButton {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context

    width: sz.setHeight(56)
    height: width
    text: "Nouvelle liste"
    display: AbstractButton.IconOnly
    icon.source: "qrc:/Kavro/Features/MyLists/assets/icons/add.svg"
    icon.color: Theme.onPrimary
    icon.width: sz.setHeight(28)
    icon.height: sz.setHeight(28)
    Accessible.name: text
    ToolTip.visible: tip.shown
    ToolTip.text: text
    ToolTipRule { id: tip }
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    background: Rectangle {
        radius: width / 2
        color: root.down ? Theme.primaryPressed : Theme.primary
    }
    FocusRing { circle: true }
    PointerCursor {}
}
