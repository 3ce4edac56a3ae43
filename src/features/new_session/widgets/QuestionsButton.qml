import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Kavro.Core

// The questions tab at the right edge of the player's pages: the left half of an ellipse in
// the primary colour with a white left-pointing chevron. A tap opens the questions drawer.
AbstractButton {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context

    implicitWidth: 34
    implicitHeight: sz.setHeight(58)
    Accessible.name: "Ouvrir le menu"
    ToolTip.visible: tip.shown
    ToolTip.text: "Ouvrir le menu"
    ToolTip.delay: 500
    ToolTipRule { id: tip; showsOnFocus: true }
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Shape {
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            fillColor: Theme.primary
            strokeWidth: -1
            startX: root.width
            startY: 0
            PathArc {
                x: root.width
                y: root.height
                radiusX: root.width
                radiusY: root.height / 2
                direction: PathArc.Counterclockwise
            }
            PathLine { x: root.width; y: 0 }
        }
    }
    contentItem: Item {
        SessionIcon {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: 3
            width: 22
            height: 22
            name: "chevronLeft"
            color: Theme.onPrimary
        }
    }

    FocusRing { cornerRadius: root.width }
    PointerCursor {}
}
