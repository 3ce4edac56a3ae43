import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavro.Core

// The full-width rounded button of the application's forms: filled in the primary colour, or
// outlined in it on the page colour.
Button {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property bool outlined: false
    // Shows a small spinner in place of the text while a request runs.
    property bool busy: false
    // The colour of the soft shadow under a filled button; none while transparent.
    property color shadowColor: "transparent"

    implicitHeight: sz.setHeight(50)
    flat: true
    Accessible.name: text
    // Space activates it (the control's own key); Enter and Return do too.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        Label {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: !root.busy
            text: root.text
            font.pixelSize: root.sz.setSp(16)
            font.weight: Font.DemiBold
            color: root.outlined ? Theme.primary : Theme.onPrimary
        }
        // A ring of 30 by 30 with a stroke of 3 (the indicator draws a twelfth of its size).
        BusyIndicator {
            objectName: "buttonSpinner"
            anchors.centerIn: parent
            visible: root.busy
            running: root.busy
            width: root.sz.setHeight(30)
            height: width
            padding: 0
            Material.accent: Theme.onPrimary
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
