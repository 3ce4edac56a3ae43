import QtQuick
import Kavro.Core

// A soft shadow under a rounded box, drawn with plain rectangles so that every scene graph
// shows it: a layer at (`offsetX`, `offsetY`) and, under it, a fainter one that reaches 2 past
// it on every side. The defaults are the home tiles' shadow: 8 to the right and 12 down.
Item {
    id: root

    property real radius
    property color color: Theme.shadow
    property real offsetX: 8
    property real offsetY: 12
    property real innerOpacity: 0.06
    property real outerOpacity: 0.04

    anchors.fill: parent

    Rectangle {
        x: root.offsetX - 2
        y: root.offsetY - 2
        width: root.width + 4
        height: root.height + 4
        radius: root.radius + 2
        color: root.color
        opacity: root.outerOpacity
    }
    Rectangle {
        x: root.offsetX
        y: root.offsetY
        width: root.width
        height: root.height
        radius: root.radius
        color: root.color
        opacity: root.innerOpacity
    }
}
