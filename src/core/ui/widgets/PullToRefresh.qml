import QtQuick
import Kavro.Core

// Pull-to-refresh of a vertical scroll area: a spinner above the content while the area is
// pulled down past its top, and `pulled` when the drag ends far enough down. Place it in the
// Flickable itself (not in its content) and let the Flickable drag over its bounds.
SmallSpinner {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property Flickable flickable
    property bool active: true
    readonly property real pullDistance: sz.setHeight(80)
    readonly property real pulledBy: Math.max(0, -flickable.verticalOvershoot)

    signal pulled()

    x: (flickable.width - width) / 2
    y: Math.min(pulledBy, pullDistance) / 2 - height / 2
    z: 1
    width: sz.setHeight(36) - 12
    height: width
    strokeWidth: 2.5
    color: Theme.primary
    visible: active && pulledBy > 0
    opacity: Math.min(1, pulledBy / pullDistance)
    running: visible && pulledBy >= pullDistance

    Connections {
        target: root.flickable

        function onDragEnded() {
            if (root.active && root.pulledBy >= root.pullDistance)
                root.pulled()
        }
    }
}
