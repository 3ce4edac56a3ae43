import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// One proposition row of the session card: the letter box, the text in its frame and, once
// the answers are shown, the mark. A ticked row is highlighted; a disabled row takes no tap.
AbstractButton {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string letter
    property string proposition
    property bool ticked
    // The answers are shown and the letter is among them.
    property bool correct
    // "check", "cross" or "".
    property string mark
    readonly property color green: Theme.success

    implicitHeight: Math.max(implicitContentHeight + 2 * sz.setHeight(6), sz.setHeight(44))
    Accessible.name: letter + ". " + proposition
    Accessible.checkable: true
    Accessible.checked: ticked
    // Space ticks the row; Enter is left to the player, which validates the rows ticked.
    Keys.onReturnPressed: event => event.accepted = false
    Keys.onEnterPressed: event => event.accepted = false
    Keys.onUpPressed: nextItemInFocusChain(false).forceActiveFocus()
    Keys.onDownPressed: nextItemInFocusChain(true).forceActiveFocus()

    background: Rectangle {
        radius: root.sz.setRadius(8)
        color: root.ticked ? Theme.tickedFill : "transparent"
    }

    contentItem: RowLayout {
        spacing: root.sz.setWidth(10)

        Rectangle {
            Layout.preferredWidth: root.sz.setHeight(32)
            Layout.preferredHeight: root.sz.setHeight(32)
            Layout.alignment: Qt.AlignTop
            Layout.leftMargin: root.sz.setWidth(6)
            radius: root.sz.setRadius(6)
            color: root.correct ? root.green : Theme.surface
            border.width: 1
            // The letter box and the text frame are drawn without smoothing: their 1-px corners
            // look the same, and they join the opaque pass instead of cutting the card's
            // translucent drawing into a batch a row, which made each frame of a page change
            // a third slower than a plain card's.
            antialiasing: false
            border.color: root.correct ? root.green : Theme.mutedText

            Label {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: root.letter + "."
                color: root.correct ? Theme.onPrimary : Theme.textDark
                font.pixelSize: root.sz.setSp(14)
                font.weight: Font.DemiBold
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: childrenRect.height + root.sz.setHeight(6)
            radius: root.sz.setRadius(6)
            color: "transparent"
            border.width: 1
            antialiasing: false
            border.color: root.correct ? root.green : Theme.mutedText

            Label {
                textFormat: Text.PlainText
                x: root.sz.setWidth(Theme.spaceS)
                y: root.sz.setHeight(6)
                width: parent.width - 2 * root.sz.setWidth(Theme.spaceS)
                wrapMode: Text.Wrap
                text: root.proposition
                color: Theme.textDark
                font.pixelSize: root.sz.setSp(15)
            }
        }
        SessionIcon {
            objectName: "mark"
            Layout.preferredWidth: root.sz.setHeight(24)
            Layout.preferredHeight: root.sz.setHeight(24)
            Layout.rightMargin: root.sz.setWidth(6)
            name: root.mark
            visible: root.mark !== ""
            color: root.mark === "check" ? root.green : Theme.error
        }
    }

    FocusRing { cornerRadius: root.sz.setRadius(8) }
    PointerCursor {}
}
