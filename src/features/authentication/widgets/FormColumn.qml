import QtQuick
import QtQuick.Layouts

// A column of form parts that takes no pointer input while `blocked` (a request runs).
Item {
    id: root

    default property alias content: column.data
    property bool blocked: false

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: root.width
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
