import QtQuick
import QtQuick.Controls
import Kavro.Core

// A filter chip of the search: outlined, filled in the primary colour while selected.
Button {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context

    property bool selected: false

    flat: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: selected
    implicitHeight: sz.setHeight(36)
    leftPadding: sz.setWidth(14)
    rightPadding: sz.setWidth(14)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Label {
        textFormat: Text.PlainText
        text: root.text
        color: root.selected ? Theme.onPrimary : Theme.primary
        font.pixelSize: root.sz.setSp(14)
        font.weight: Font.DemiBold
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: height / 2
        color: root.selected ? Theme.primary : Theme.surface
        border.color: Theme.primary
        border.width: 1
    }
    FocusRing { cornerRadius: root.height / 2 }
    PointerCursor {}
}
