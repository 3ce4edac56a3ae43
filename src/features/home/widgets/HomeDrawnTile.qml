import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.Home

// The desktop's favourite-lists and notes tiles: a plain coloured card with the title and a
// white icon on one line.
HomeTileButton {
    id: root

    property url iconSource
    property color fillColor

    implicitHeight: sz.setWidth(45)
    cornerRadius: 16

    background: Item {
        BoxShadow {
            objectName: "tileShadow"
            anchors.fill: parent
            radius: root.cornerRadius
            color: Theme.shadow
            offsetX: 8
            offsetY: 12
            blur: 10
        }
        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            color: root.fillColor
        }
        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            color: Theme.lightOverlay
            opacity: root.pressed ? 0.22 : root.hovered ? 0.08 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }
    }

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 40
            Label {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                color: Theme.onPrimary
                font.pixelSize: root.sz.setWidth(Theme.spaceL)
                font.weight: Font.Medium
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 80
                height: 80
                sourceSize.width: width
                sourceSize.height: height
                source: root.iconSource
            }
        }
    }
}
