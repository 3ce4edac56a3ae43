pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// One proposition of the card: its letter box and its text, green when the answers are shown
// and the letter is part of them.
RowLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string letter
    property string proposition
    property bool marked: false
    property list<string> highlights

    spacing: 0

    // The letter box: clear, or filled green with its left corners rounded.
    Rectangle {
        id: letterBox
        objectName: "letterBox"
        Layout.fillHeight: true
        Layout.preferredWidth: root.sz.setWidth(root.sz.isDesktopSize ? 17 : 33)
        Layout.minimumHeight: root.sz.setHeight(48)
        color: root.marked ? Theme.success : "transparent"
        radius: root.sz.setRadius(4)
        Behavior on color { ColorAnimation { duration: 300 } }
        // Square right corners.
        Rectangle {
            anchors.right: parent.right
            width: parent.radius
            height: parent.height
            color: parent.color
        }
        Label {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: root.letter + "."
            color: root.marked ? Theme.onPrimary : Theme.textDark
            font.pixelSize: root.sz.setSp(14)
        }
    }
    // The proposition, framed in green when marked; the frame is clear otherwise.
    Rectangle {
        objectName: "propositionFrame"
        Layout.fillWidth: true
        Layout.minimumHeight: root.sz.setHeight(48)
        implicitHeight: text.implicitHeight + 16
        color: "transparent"
        border.width: 1
        border.color: root.marked ? Theme.success : "transparent"
        Behavior on border.color { ColorAnimation { duration: 300 } }
        TextHighlight {
            id: text
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 8
            plainText: root.proposition
            highlights: root.highlights
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(14)
        }
    }
}
