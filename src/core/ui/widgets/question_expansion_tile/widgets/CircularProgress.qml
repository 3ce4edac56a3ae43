import QtQuick
import QtQuick.Shapes
import Kavro.Core

// The white circular progress of a picture being fetched: an arc filled to `value` (0 to 1)
// when the answer announced its size, a turning indicator without a value when it did not.
Item {
    id: root

    // The part received, 0 to 1; below 0: unknown.
    property real value: -1
    readonly property bool determinate: value >= 0
    readonly property real thickness: 4

    implicitWidth: 48
    implicitHeight: 48

    Accessible.role: Accessible.ProgressBar
    Accessible.name: determinate ? "Chargement " + Math.round(value * 100) + " %" : "Chargement"

    Shape {
        objectName: "progressArc"
        anchors.fill: parent
        visible: root.determinate
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            fillColor: "transparent"
            strokeColor: Theme.onDark
            strokeWidth: root.thickness
            capStyle: ShapePath.FlatCap

            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.width - root.thickness) / 2
                radiusY: (root.height - root.thickness) / 2
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(1, root.value))
            }
        }
    }

    // Without a value: a ring of 36 with a stroke of 3 turning in the middle of the box.
    SmallSpinner {
        objectName: "progressSpinner"
        anchors.fill: parent
        anchors.margins: 6
        visible: !root.determinate
        strokeWidth: 3
        color: Theme.onDark
    }
}
