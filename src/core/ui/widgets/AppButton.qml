import QtQuick
import QtQuick.Controls
import Kavro.Core

// The full-width rounded button of the application's forms: filled in the primary colour, or
// outlined in it on the page colour. Its background fills the whole button, as high as it is
// declared (the style's own insets above and below are dropped).
Button {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property bool outlined: false
    // Shows a small spinner in place of the text while a request runs.
    property bool busy: false
    // The colour of the soft shadow under a filled button; none while transparent.
    property color shadowColor: "transparent"
    // An icon at the right end of the button, in the text's colour; none while empty.
    property url trailingIcon

    implicitHeight: sz.setHeight(50)
    topInset: 0
    bottomInset: 0
    flat: true
    Accessible.name: text
    // Space activates it (the control's own key); Enter and Return do too.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        // As wide and high as its text.
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight

        Label {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: !root.busy
            text: root.text
            font.pixelSize: root.sz.setSp(16)
            font.weight: Font.DemiBold
            color: root.outlined ? Theme.primary : Theme.onPrimary
        }
        IconImage {
            objectName: "trailingIcon"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: String(root.trailingIcon) !== "" && !root.busy
            width: root.sz.setHeight(Theme.spaceXl)
            height: width
            sourceSize.width: width
            sourceSize.height: height
            source: root.trailingIcon
            color: root.outlined ? Theme.primary : Theme.onPrimary
        }
        // A ring of 30 by 30 with a stroke of 3.
        SmallSpinner {
            objectName: "buttonSpinner"
            anchors.centerIn: parent
            visible: root.busy
            running: root.busy
            width: root.sz.setHeight(30)
            height: width
            strokeWidth: root.sz.setHeight(3)
            color: root.outlined ? Theme.primary : Theme.onPrimary
        }
    }

    background: Item {
        ButtonShadow {
            objectName: "buttonShadow"
            visible: !root.outlined && root.shadowColor.a > 0
            radius: root.sz.setRadius(32)
            color: root.shadowColor
        }
        Rectangle {
            anchors.fill: parent
            radius: root.sz.setRadius(32)
            color: root.outlined ? Theme.scaffoldBackground : Theme.primary
            border.width: root.outlined ? 1.5 : 0
            border.color: Theme.primary

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: root.outlined ? Theme.primary : Theme.onPrimary
                opacity: root.pressed ? 0.16 : root.hovered ? 0.08 : 0
            }
        }
    }

    FocusRing {
        gap: 4
        cornerRadius: root.sz.setRadius(32)
    }
    PointerCursor {}
}
