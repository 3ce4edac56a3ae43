import QtQuick
import QtQuick.Shapes
import Kavro.Core

// A small turning spinner: three quarters of a circle of `strokeWidth`, in `color`, that turns
// only while it is shown and `running`.
Item {
    id: root

    property color color: Theme.onPrimary
    property real strokeWidth: 2
    property bool running: true
    // Whether it turns now (shown and running).
    readonly property bool turning: running && visible

    implicitWidth: 12
    implicitHeight: 12

    Accessible.role: Accessible.Animation
    Accessible.name: "Chargement"

    Shape {
        id: arc

        objectName: "spinnerArc"
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            fillColor: "transparent"
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.width - root.strokeWidth) / 2
                radiusY: (root.height - root.strokeWidth) / 2
                startAngle: -90
                sweepAngle: 270
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.turning
        }
    }
}
