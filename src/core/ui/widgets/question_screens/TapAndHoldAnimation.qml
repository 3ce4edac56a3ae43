import QtQuick
import QtQuick.Controls
import Kavro.Core

// The "Tap & Hold" animation of the hint: a finger presses, holds while a ring spreads, and
// lifts, over and over.
Item {
    id: root

    property bool running: false

    Rectangle {
        id: ring
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -root.height * 0.18
        anchors.horizontalCenterOffset: -root.width * 0.04
        width: root.width * 0.2
        height: width
        radius: width / 2
        color: "transparent"
        border.color: Theme.onDark
        border.width: Math.max(2, root.width * 0.02)
        opacity: 0
    }
    IconImage {
        id: finger
        anchors.centerIn: parent
        width: root.width * 0.6
        height: width
        sourceSize.width: width
        sourceSize.height: height
        source: "qrc:/Kavro/Core/ui/assets/icons/touch_app.svg"
        color: Theme.onDark
    }

    SequentialAnimation {
        running: root.running
        loops: Animation.Infinite
        NumberAnimation { target: finger; property: "scale"; from: 1; to: 0.85; duration: 300; easing.type: Easing.OutQuad }
        ParallelAnimation {
            NumberAnimation { target: ring; property: "width"; from: root.width * 0.2; to: root.width * 0.7; duration: 900 }
            NumberAnimation { target: ring; property: "opacity"; from: 0.9; to: 0; duration: 900 }
        }
        NumberAnimation { target: finger; property: "scale"; to: 1; duration: 300; easing.type: Easing.InQuad }
        PauseAnimation { duration: 400 }
    }
}
