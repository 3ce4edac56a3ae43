import QtQuick
import QtQuick.Layouts
import QtQuick.Window

// A column of form parts that takes no pointer input while `blocked` (a request runs). From a
// window 1,000 px wide it keeps a readable width, centred; narrower windows give it all.
Item {
    id: root

    default property alias content: column.data
    property bool blocked: false
    // The widest the form grows on a wide window.
    property real readableWidth: 560

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: root.Window.width >= 1000 ? Math.min(root.width, root.readableWidth) : root.width
        x: (root.width - width) / 2
        spacing: 0
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.blocked
        hoverEnabled: root.blocked
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = false
    }
}
