import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// One of the two rounded buttons of the sign-out sheet.
Button {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property color textColor
    property color fillColor

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.preferredHeight: sz.setHeight(48)
    flat: true
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Label {
        textFormat: Text.PlainText
        text: root.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: root.textColor
        font.pixelSize: root.sz.setSp(16)
        font.weight: Font.DemiBold
    }
    background: Rectangle {
        radius: root.sz.setRadius(32)
        color: root.fillColor
        opacity: root.pressed ? 0.85 : 1
    }

    FocusRing { cornerRadius: root.sz.setRadius(32) }
    PointerCursor {}
}
