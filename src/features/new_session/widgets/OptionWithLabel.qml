import QtQuick
import QtQuick.Controls
import Kavro.Core

// The layout shared by the form's checkboxes and radio buttons: the label underneath, padded
// and indented to leave room for the control, and the control on top in an 18 x 18 box at the
// left edge. The whole padded label is one tap area.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string label
    property color labelColor: Theme.textDark
    // The indent of the label: 34 width units on a phone, 24 on a tablet, 18 on a desktop.
    readonly property real labelIndent: sz.setWidth(sz.isDesktopSize ? 18 : sz.isTabletSize ? 24 : 34)
    readonly property real boxSize: sz.setHeight(18)
    // The control, placed in the box.
    default property alias control: box.data
    // True while the control takes the keys: the focus ring surrounds the padded label.
    property bool keyboardFocus: false

    signal labelTap()

    // The label's width on one line, paddings included.
    readonly property real naturalWidth: Math.ceil(oneLine.implicitWidth) + labelIndent + sz.setWidth(Theme.spaceS)

    implicitWidth: naturalWidth
    implicitHeight: labelText.implicitHeight

    // The label laid out on one line, to measure it.
    Text {
        textFormat: Text.PlainText
        id: oneLine
        visible: false
        text: root.label
        font: labelText.font
    }

    // The padded label: one tap area.
    Item {
        objectName: "optionLabel"
        width: Math.min(root.naturalWidth, root.width)
        height: labelText.implicitHeight
        Accessible.role: Accessible.Button
        Accessible.name: root.label
        Accessible.onPressAction: root.labelTap()

        Label {
            textFormat: Text.PlainText
            id: labelText

            objectName: "optionText"
            width: parent.width
            leftPadding: root.labelIndent
            topPadding: root.sz.setHeight(Theme.spaceS)
            bottomPadding: root.sz.setHeight(Theme.spaceS)
            rightPadding: root.sz.setWidth(Theme.spaceS)
            text: root.label
            color: root.labelColor
            wrapMode: Text.Wrap
            font.pixelSize: root.sz.setSp(16)
            font.weight: Font.DemiBold
            Accessible.ignored: true
        }

        // Held for itself, like the control beside it (held long, it still ticks, as the
        // control does).
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: root.labelTap()
        }
        PointerCursor {}
        FocusRing {
            gap: 0
            cornerRadius: 4
            focused: root.keyboardFocus
        }
    }

    FontMetrics {
        id: lineMetrics
        font: labelText.font
    }

    Item {
        id: box

        x: root.sz.setWidth(Theme.spaceS)
        // Centred on the label's first line.
        y: labelText.topPadding + (lineMetrics.height - height) / 2
        width: root.boxSize
        height: root.boxSize
    }
}
