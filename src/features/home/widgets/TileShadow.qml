import QtQuick
import Kavro.Core

// The soft shadow under a tile: 8 to the right and 12 down, spread over two layers.
Item {
    id: root

    property real radius

    anchors.fill: parent

    Rectangle {
        x: 6
        y: 10
        width: root.width + 4
        height: root.height + 4
        radius: root.radius + 2
        color: Theme.shadow
        opacity: 0.04
    }
    Rectangle {
        x: 8
        y: 12
        width: root.width
        height: root.height
        radius: root.radius
        color: Theme.shadow
        opacity: 0.06
    }
}
