import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// A flat text button of the bottom bar with a chevron before or after its text.
ToolButton {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property url iconSource
    property bool iconFirst: false

    implicitHeight: sz.setHeight(48)
    leftPadding: sz.setWidth(Theme.spaceS)
    rightPadding: sz.setWidth(Theme.spaceS)
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: RowLayout {
        spacing: root.sz.setWidth(2)
        layoutDirection: root.iconFirst ? Qt.LeftToRight : Qt.RightToLeft

        Image {
            Layout.preferredWidth: root.sz.setHeight(24)
            Layout.preferredHeight: root.sz.setHeight(24)
            source: root.iconSource
            sourceSize.width: width
            sourceSize.height: height
        }
        Label {
            textFormat: Text.PlainText
            text: root.text
            color: Theme.primary
            font.pixelSize: root.sz.setSp(16)
            font.weight: Font.DemiBold
        }
    }

    background: IconButtonHighlight { cornerRadius: root.sz.setRadius(8) }
    FocusRing { cornerRadius: root.sz.setRadius(8) }
    PointerCursor {}
}
