import QtQuick
import Kavro.Core

// The thin bar of a result row: a light track over the whole width, filled from the left in
// the row's colour up to `fraction` (0 to 1), growing linearly over one second when first shown.
Item {
    id: root

    property real fraction: 0
    property color color: Theme.success
    property real radius: height / 2
    // The part filled now.
    property real shownFraction

    implicitHeight: 4

    NumberAnimation on shownFraction {
        objectName: "barFill"
        from: 0
        to: Math.max(0, Math.min(1, root.fraction))
        duration: 1000
        easing.type: Easing.Linear
        running: true
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: Theme.track
    }
    Rectangle {
        objectName: "barFillRect"
        width: parent.width * root.shownFraction
        height: parent.height
        radius: root.radius
        color: root.color
        visible: width > 0
    }
}
