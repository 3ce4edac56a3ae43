import QtQuick
import QtQuick.Shapes
import Kavro.Core

// The application's spinner: three quarters of a circle as wide as the item, drawn with a
// stroke of `strokeWidth` in `color`, that turns only while it is shown and `running`. The ring
// fills the item's box (no padding), so a spinner declared 30 by 30 draws a ring 30 across.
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
                // A circle as wide as the box's shorter side, never an ellipse.
                radiusX: (Math.min(root.width, root.height) - root.strokeWidth) / 2
                radiusY: radiusX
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
