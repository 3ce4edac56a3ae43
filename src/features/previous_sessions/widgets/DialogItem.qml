import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// An entry of the action dialog: the icon and the label over the whole width; a tap (or Enter
// or Space) runs it.
AbstractButton {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property url iconSource

    implicitWidth: parent ? parent.width : sz.setWidth(280)
    implicitHeight: Math.max(sz.setHeight(28), implicitContentHeight) + topPadding + bottomPadding
    padding: sz.setHeight(10)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: root.sz.setRadius(8)
        color: root.pressed ? Theme.rowPressedFill : root.hovered ? Theme.rowHoverFill : "transparent"
    }

    contentItem: RowLayout {
        spacing: Math.min(root.sz.setWidth(14), 16)

        Image {
            Layout.preferredHeight: root.sz.setHeight(28)
            Layout.preferredWidth: Layout.preferredHeight
            sourceSize.width: width
            sourceSize.height: height
            source: root.iconSource
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.text
            color: Theme.backIcon
            font.pixelSize: root.sz.setSp(16)
            font.weight: Font.Normal
        }
    }

    FocusRing { cornerRadius: root.sz.setRadius(8) }
    PointerCursor {}
}
