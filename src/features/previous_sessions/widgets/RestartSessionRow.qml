import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// A row of the restart sheet: its icon and label, and a small spinner at the right while its
// restart runs. A row that is not offered is drawn at half opacity and does nothing.
AbstractButton {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property url iconSource
    property bool busy: false
    property bool offered: true

    implicitHeight: Math.max(sz.setHeight(56), implicitContentHeight)
    leftPadding: Math.min(sz.setWidth(Theme.spaceXl), 28)
    rightPadding: Math.min(sz.setWidth(Theme.spaceXl), 28)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        color: root.offered && root.pressed ? Theme.rowPressedFill : root.offered && root.hovered ? Theme.rowHoverFill : "transparent"
    }

    contentItem: RowLayout {
        spacing: Math.min(root.sz.setWidth(Theme.spaceL), 18)
        opacity: root.offered ? 1 : 0.5

        Image {
            Layout.preferredHeight: root.sz.setHeight(Theme.spaceXl)
            Layout.preferredWidth: Layout.preferredHeight
            sourceSize.width: width
            sourceSize.height: height
            source: root.iconSource
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.text
            wrapMode: Text.Wrap
            color: Theme.backIcon
            font.pixelSize: root.sz.setSp(16)
        }
        // The slot keeps its room; the ring stands 6 inside it.
        Item {
            Layout.preferredHeight: root.sz.setHeight(22)
            Layout.preferredWidth: Layout.preferredHeight
            visible: root.busy
            SmallSpinner {
                objectName: "rowSpinner"
                anchors.fill: parent
                anchors.margins: 6
                strokeWidth: 1
                color: Theme.backIcon
            }
        }
    }

    FocusRing { cornerRadius: 8; gap: -2 }
    PointerCursor {
        enabled: root.offered
    }
}
