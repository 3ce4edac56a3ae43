import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// One course of step 2: a white card that is one flat button (`clicked`), with a checkbox
// (`changed`, with the box's new state) and the course's name.
AbstractButton {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string title
    property bool value

    signal changed(bool newValue)

    implicitWidth: parent ? parent.width : sz.setWidth(340)
    implicitHeight: Math.max(sz.setHeight(72), contentItem.implicitHeight + topPadding + bottomPadding)
    topPadding: sz.setHeight(Theme.spaceS)
    bottomPadding: sz.setHeight(Theme.spaceS)
    Accessible.name: StringExtensions.capitalizeFirstLetter(title)
    Accessible.checkable: true
    Accessible.checked: value
    // One Tab stop per course (its box takes none). A click, on the card or on its box, gives the
    // course the keys without the ring, and Tab goes on from it.
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Item {
        BoxShadow {
            objectName: "courseShadow"
            anchors.fill: parent
            radius: root.sz.setRadius(8)
            color: Theme.cardShadow
            offsetX: 2
            offsetY: 3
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

        CheckBox {
            objectName: "courseBox"
            Layout.leftMargin: root.sz.setInset(7)
            padding: 0
            focusPolicy: Qt.NoFocus
            // Drawn larger than the standard box.
            scale: root.sz.isDesktopSize ? 1.2 : 1.34 * root.sz.screenHeight / 812
            // The caller decides what a tap changes: the box does not toggle itself.
            nextCheckState: () => checkState
            checked: root.value
            Accessible.name: root.Accessible.name
            onClicked: {
                KeyboardFocus.takeByClick(root)
                root.changed(!root.value)
            }

            PointerCursor {}
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setInset(10)
            Layout.rightMargin: root.sz.setInset(Theme.spaceM)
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
