pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// A green disc with a white tick, or an empty disc with a grey outline.
Rectangle {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property bool ticked: false

    width: sz.setHeight(Theme.spaceXl)
    height: width
    radius: width / 2
    color: ticked ? Theme.success : Theme.surface
    border.width: ticked ? 0 : 1.5
    border.color: Theme.outline

    IconImage {
        anchors.centerIn: parent
        visible: root.ticked
        source: "../assets/icons/check.svg"
        color: Theme.onPrimary
        sourceSize.width: root.width * 0.7
        sourceSize.height: root.width * 0.7
    }
}
