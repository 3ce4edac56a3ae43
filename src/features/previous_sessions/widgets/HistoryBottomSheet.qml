import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The frame of the history's bottom sheets: a white panel with rounded top corners and a grab
// handle, sliding up from the bottom, at a readable width centred on wide windows. Its content
// goes below the handle; `bottomSpace` is kept free under it.
Popup {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    default property alias content: body.data
    property real bottomSpace: sz.setHeight(24)

    parent: Overlay.overlay
    width: parent ? Math.min(parent.width, 640) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    modal: true
    focus: true
    padding: 0
    background: null

    enter: Transition {
        NumberAnimation { property: "y"; from: root.parent.height; to: root.parent.height - root.height; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: root.parent.height; duration: 200; easing.type: Easing.InCubic }
    }

    Rectangle {
        implicitWidth: root.width
        implicitHeight: column.implicitHeight
        color: "white"
        radius: root.sz.setRadius(24)

        // Square bottom corners: only the top ones are rounded.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }

        // A drag down on the handle closes the sheet.
        DragHandler {
            target: null
            yAxis.enabled: true
            xAxis.enabled: false
            onTranslationChanged: if (translation.y > root.sz.setHeight(40)) root.close()
        }

        ColumnLayout {
            id: column

            width: parent.width
            spacing: 0

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: root.sz.setHeight(8)
                implicitWidth: Math.min(root.sz.setWidth(63), 63)
                implicitHeight: root.sz.setHeight(8)
                radius: root.sz.setRadius(4)
                color: Theme.mutedText
            }
            ColumnLayout {
                id: body

                Layout.fillWidth: true
                spacing: 0
            }
            Item {
                Layout.preferredHeight: root.bottomSpace
            }
        }
    }
}
