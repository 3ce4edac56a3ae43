import QtQuick

// Fades its parent in over 500 ms once `delay` milliseconds have passed since it was created.
// The opacity follows the square of the animation's progress (two nested fades).
Item {
    id: root

    property int delay: 0
    property real progress: 0

    visible: false

    Binding {
        target: root.parent
        property: "opacity"
        value: root.progress * root.progress
    }

    NumberAnimation {
        id: animation
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: 500
    }

    // Destroyed with the item: a removed item never starts.
    Timer {
        interval: root.delay
        running: true
        onTriggered: animation.start()
    }
}
