pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Kavro.Core

// Four shimmering tiles in place of the question's images while their names load. The shimmer
// runs only while the tiles are shown: a hidden one would keep the scene drawing every frame.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context

    objectName: "imagesShimmer"
    implicitHeight: sz.setHeight(80) + sz.setHeight(22)
    // On screen: shown, and in a window that is shown.
    readonly property bool shown: visible && Window.window !== null && Window.window.visible

    Row {
        x: root.sz.isDesktopSize ? 6 : root.sz.setWidth(Theme.spaceS)
        spacing: root.sz.isDesktopSize ? 16 : root.sz.setWidth(Theme.spaceS)
        Repeater {
            model: 4
            Rectangle {
                id: tile
                required property int index
                objectName: "shimmerTile" + index
                width: root.sz.setHeight(80)
                height: width
                radius: root.sz.setRadius(8)
                clip: true
                color: Theme.placeholderFill
                Rectangle {
                    id: glow
                    width: tile.width / 2
                    height: parent.height
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Theme.shimmerClear }
                        GradientStop { position: 0.5; color: Theme.shimmerHighlight }
                        GradientStop { position: 1; color: Theme.shimmerClear }
                    }
                    NumberAnimation on x {
                        from: -glow.width
                        to: tile.width
                        duration: 1500
                        loops: Animation.Infinite
                        running: root.shown
                    }
                }
            }
        }
    }
}
