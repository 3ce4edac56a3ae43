pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// A green disc with a white tick, or an empty disc with a grey outline.
Rectangle {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property bool ticked: false

    width: sz.setHeight(24)
    height: width
    radius: width / 2
    color: ticked ? "#179D44" : "white"
    border.width: ticked ? 0 : 1.5
    border.color: "#C4C4C4"

    IconImage {
        anchors.centerIn: parent
        visible: root.ticked
        source: "../assets/icons/check.svg"
        color: "white"
        sourceSize.width: root.width * 0.7
        sourceSize.height: root.width * 0.7
    }
}
