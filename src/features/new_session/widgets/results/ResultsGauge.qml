import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Kavro.Core

// The read-only circular gauge of the results: an arc from 150 degrees over 240 degrees
// (clockwise from three o'clock, open at the bottom) for 0 to 100, a light track, the blue
// progress filled when the gauge is first shown, a white dot at its end, the value in the
// centre and a text under it. It takes no input.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    // The mark, 0 to 100.
    property real value: 0
    property string bottomLabel
    // The value drawn now: it runs up to `value` once the gauge is shown.
    property real shownValue
    // The centre text, written from `shownValue` by the screen.
    property string centreLabel

    readonly property real startAngle: 150
    readonly property real sweep: 240
    readonly property real thickness: Math.max(8, width * 0.08)
    readonly property real radius: (width - thickness) / 2
    readonly property real centreX: width / 2
    readonly property real centreY: width / 2
    readonly property real endAngle: startAngle + sweep * Math.max(0, Math.min(100, shownValue)) / 100

    implicitWidth: sz.setHeight(220)
    // The arc is open at the bottom: the bottom label sits in the opening.
    implicitHeight: width * 0.5 + radius * Math.sin(startAngle * Math.PI / 180) + thickness + bottomText.implicitHeight

    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Note " + centreLabel + " " + bottomLabel

    NumberAnimation on shownValue {
        id: fill
        objectName: "gaugeFill"
        from: 0
        to: Math.max(0, Math.min(100, root.value))
        duration: 1500
        easing.type: Easing.OutCubic
        running: true
    }

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            objectName: "gaugeTrack"
            fillColor: "transparent"
            strokeColor: Theme.track
            strokeWidth: root.thickness
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: root.centreX
                centerY: root.centreY
                radiusX: root.radius
                radiusY: root.radius
                startAngle: root.startAngle
                sweepAngle: root.sweep
            }
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: root.shownValue > 0 ? Theme.gauge : "transparent"
            strokeWidth: root.thickness
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: root.centreX
                centerY: root.centreY
                radiusX: root.radius
                radiusY: root.radius
                startAngle: root.startAngle
                sweepAngle: root.endAngle - root.startAngle
            }
        }
    }

    // The end of the progress.
    Rectangle {
        objectName: "gaugeDot"
        visible: root.shownValue > 0
        width: root.thickness * 0.6
        height: width
        radius: width / 2
        color: Theme.surface
        x: root.centreX + root.radius * Math.cos(root.endAngle * Math.PI / 180) - width / 2
        y: root.centreY + root.radius * Math.sin(root.endAngle * Math.PI / 180) - height / 2
    }

    Label {
        textFormat: Text.PlainText
        objectName: "gaugeCentreLabel"
        x: root.centreX - width / 2
        y: root.centreY - height / 2
        text: root.centreLabel
        color: Theme.textDark
        font.pixelSize: Math.max(18, root.width * 0.16)
        font.weight: Font.Bold
    }
    Label {
        textFormat: Text.PlainText
        id: bottomText
        objectName: "gaugeBottomLabel"
        x: root.centreX - width / 2
        width: Math.min(implicitWidth, root.radius * 1.6)
        y: root.centreY + root.radius * Math.sin(root.startAngle * Math.PI / 180) - height / 2 + root.thickness / 2
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: root.bottomLabel
        color: Theme.backIcon
        font.pixelSize: Math.max(14, root.width * 0.075)
        font.weight: Font.DemiBold
    }
}
