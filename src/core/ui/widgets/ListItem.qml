import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// A card-like row button with a picture and a title (the modules of the session wizard). Tab
// and, inside a list (whose FocusFollower makes the focused row current), the arrows reach it;
// Enter, Return or Space press it.
AbstractButton {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string title
    property url iconSource
    // What assistive tools say for the picture.
    property string iconLabel

    implicitWidth: parent ? parent.width : sz.setWidth(300)
    implicitHeight: Math.max(sz.setHeight(72), contentItem.implicitHeight)
    Accessible.name: StringExtensions.capitalizeFirstLetter(title)
    // A click opens its screen without leaving a ring behind; the keyboard gives it the focus.
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Item {
        BoxShadow {
            objectName: "listItemShadow"
            anchors.fill: parent
            radius: root.sz.setRadius(8)
            color: Theme.cardShadow
            offsetX: 4
            offsetY: 4
            blur: 9
        }
        Rectangle {
            anchors.fill: parent
            radius: root.sz.setRadius(8)
            color: root.pressed ? Theme.listItemPressedFill : root.hovered ? Theme.listItemHoverFill : Theme.surface
        }
    }

    contentItem: RowLayout {
        spacing: 0

        Image {
            Layout.leftMargin: root.sz.isDesktopSize ? 24 : root.sz.setWidth(14)
            Layout.preferredWidth: root.sz.isDesktopSize ? 36 : root.sz.setWidth(32)
            Layout.preferredHeight: Layout.preferredWidth
            Layout.alignment: Qt.AlignVCenter
            source: root.iconSource
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
            Accessible.role: Accessible.Graphic
            Accessible.name: root.iconLabel
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setWidth(Theme.spaceS)
            Layout.rightMargin: root.sz.setWidth(Theme.spaceS)
            Layout.topMargin: root.sz.setHeight(5)
            Layout.bottomMargin: root.sz.setHeight(5)
            Layout.alignment: Qt.AlignVCenter
            text: StringExtensions.capitalizeFirstLetter(root.title)
            wrapMode: Text.Wrap
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(18)
            font.weight: Font.Normal
        }
    }

    FocusRing {
        cornerRadius: root.sz.setRadius(8)
        focused: root.activeFocus
    }
    PointerCursor {}
}
