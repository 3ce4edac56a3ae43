import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// One entry of the profile page: its icon in a small tile, its text and a chevron; the whole
// row answers a click, Enter or Space.
ItemDelegate {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property url iconSource

    Layout.fillWidth: true
    implicitHeight: sz.setHeight(64)
    leftPadding: sz.setWidth(Theme.spaceXl)
    rightPadding: sz.setWidth(Theme.spaceL)
    Accessible.name: text
    focusPolicy: Qt.TabFocus

    contentItem: RowLayout {
        spacing: root.sz.setWidth(Theme.spaceL)

        Rectangle {
            Layout.preferredWidth: root.sz.setHeight(40)
            Layout.preferredHeight: root.sz.setHeight(40)
            radius: root.sz.setRadius(10)
            color: Theme.iconBackdrop

            Image {
                anchors.centerIn: parent
                width: root.sz.setHeight(22)
                height: width
                source: root.iconSource
                sourceSize.width: width
                sourceSize.height: height
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.text
            color: Theme.backIcon
            font.pixelSize: root.sz.setSp(16)
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        Image {
            Layout.preferredWidth: root.sz.setHeight(Theme.spaceXl)
            Layout.preferredHeight: root.sz.setHeight(Theme.spaceXl)
            source: "qrc:/Kavro/Features/MyProfile/assets/icons/chevron_right.svg"
            sourceSize.width: width
            sourceSize.height: height
            opacity: 0.6
        }
    }

    background: Rectangle {
        color: root.down ? Theme.menuItemPressedFill : root.hovered ? Theme.menuItemHoverFill : "transparent"
        radius: root.sz.setRadius(8)
    }

    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    FocusRing {
        cornerRadius: root.sz.setRadius(8)
        focused: root.activeFocus
    }
    PointerCursor {}
}
