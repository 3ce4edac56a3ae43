import QtQuick
import Kavro.Core

// Slides its parent into place while it fades in, over 500 ms once `delay` milliseconds have
// passed. Vertically it comes from 35 % of its height above; horizontally from `offsetX`
// times its width (0: it only fades in).
Item {
    id: root

    property int delay: 0
    // A DelayedAnimationDirection.
    property int direction: DelayedAnimationDirection.Vertical
    property real offsetX: 0
    property real progress: 0
    // Decelerating curve of the slide.
    readonly property real remaining: (1 - progress) * (1 - progress)
    readonly property bool horizontal: direction === DelayedAnimationDirection.Horizontal

    visible: false

    Binding {
        target: root.parent
        property: "opacity"
        value: root.progress
    }

    Binding {
        target: root.parent
        property: "transform"
        value: Translate {
            x: root.horizontal && root.parent ? root.offsetX * root.parent.width * root.remaining : 0
            y: !root.horizontal && root.parent ? -0.35 * root.parent.height * root.remaining : 0
        }
    }

    NumberAnimation {
        id: animation
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: 500
    }

    Timer {
        interval: root.delay
        running: true
        onTriggered: animation.start()
    }
}
