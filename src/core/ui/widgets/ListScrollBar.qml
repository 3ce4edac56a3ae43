import QtQuick
import QtQuick.Controls

// The vertical scroll bar of a list whose rows differ in height (the question cards): it shows
// where the list stands and moves the list only when the user drags it or presses its track.
//
// Such a list estimates the length of the rows it has not made, and estimates again each time
// it makes or drops a row. The scroll bar Qt attaches to a Flickable writes the list's position
// back whenever its size changes while the list stands at its end (a row leaving, a card opening
// there): the list then moves, makes other rows, estimates another length, and the bar writes
// again, in a loop that never leaves the window's layout pass.
ScrollBar {
    id: root

    required property Flickable flickable

    parent: flickable
    x: root.mirrored ? 0 : flickable.width - width
    y: 0
    z: 1
    height: flickable.height
    orientation: Qt.Vertical
    size: flickable.visibleArea.heightRatio
    position: flickable.visibleArea.yPosition
    active: flickable.movingVertically || (interactive && (pressed || hovered))

    onPositionChanged: {
        if (!root.pressed)
            return
        const view = root.flickable
        const shown = view.visibleArea.yPosition
        // The bar following the list, or keeping its handle on the track while the list stands
        // past its end: nothing for the list to do.
        if (Math.abs(root.position - shown) < 1e-9 || (root.position >= 1 - root.size - 1e-9 && shown >= root.position))
            return
        view.contentY += (root.position - shown) * (view.contentHeight + view.topMargin + view.bottomMargin)
    }
}
