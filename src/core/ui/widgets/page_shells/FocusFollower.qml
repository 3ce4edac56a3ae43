import QtQuick
import QtQuick.Window
import Kavro.Core

// Keeps the keyboard focus in view: when the focus moves while the keyboard is in use (Tab,
// Backtab, an arrow, a sheet giving the keys back to the control the keyboard had reached) to a part of
// `flickable`'s content that lies out of view, the flickable scrolls it into view, `margin`
// from the edge when there is room (`bottomMargin` from the bottom edge, where a floating button
// may stand). The flickable may be a ListView: its row that the keyboard reached becomes its
// current item too, so that the arrows go on from that row; so does a row the user clicked, as
// an arrow comes, so that the arrows go on from the row the focus is in.
//
// A focus that comes after the pointer (a click, a tap, a viewer or a sheet closing after a
// click) leaves the flickable where it is; one given back by a key that does not move the keys
// (Escape closing a sheet) only keeps its control in view. A list moves only at the
// keyboard's step: once the row is shown, the list no longer follows its current row by
// itself, which it would otherwise do at every later change of its layout (a card opening, a
// row leaving), however far the user has scrolled away since. So the keyboard also comes into
// a list where the list stands: Tab from outside it reaches the first row in view (Backtab the
// last), not a row the user scrolled away from, which would bring the list back to it.
Item {
    id: root

    property Flickable flickable
    property real margin: 16
    property real bottomMargin: margin

    // Scrolls `flickable` so that `item` (a part of its content) is in view.
    function ensureVisible(item) {
        if (!root.flickable || !item || !item.visible)
            return
        const view = root.flickable
        const box = item.mapToItem(view.contentItem, 0, 0, item.width, item.height)
        const spare = Math.max(0, view.height - box.height)
        const room = Math.min(root.margin, spare / 2)
        const bottomRoom = Math.min(root.bottomMargin, spare - room)
        let target = view.contentY
        if (box.y + box.height + bottomRoom > target + view.height)
            target = box.y + box.height + bottomRoom - view.height
        if (box.y - room < target)
            target = box.y - room
        // A list's content starts at its origin, above its top margin.
        const top = view.originY - view.topMargin
        const bottom = Math.max(top, view.originY + view.contentHeight + view.bottomMargin - view.height)
        view.contentY = Math.max(top, Math.min(target, bottom))
    }

    // The child of the flickable's content that holds `item`, or null when it is not a part of it
    // (or there is no item).
    function rowOf(item) {
        for (let p = item; p; p = p.parent) {
            if (p.parent === root.flickable.contentItem)
                return p
        }
        return null
    }

    // The keyboard has brought the focus from outside the list to `row`, which lies out of
    // view (the list's current row, scrolled away from): the row in view that FocusOwner's rule
    // names takes it, so that the list stays where the user left it. Whether it moved it.
    function enterWhereTheListStands(row) {
        if (FocusOwner.partlyInView(root.flickable, row))
            return false
        const stop = FocusOwner.stopInView(root.flickable, FocusOwner.isBacktab())
        if (!stop)
            return false
        KeyboardFocus.showRing(stop)
        return true
    }

    // Makes `row` its list's current item. Only a row that already has the focus in the list is
    // made current: a list gives its current row the focus, which would take it from the row's part.
    function makeCurrent(row) {
        const list = root.flickable as ListView
        if (!list || !row.focus)
            return
        const index = list.indexAt(row.x + 1, row.y + 1)
        if (index >= 0 && index !== list.currentIndex)
            list.currentIndex = index
    }

    // Once the keyboard's step is over (the list has laid out the row an arrow reached): the
    // focused part in view, and the list no longer following its current row by itself.
    function settle() {
        if (!root.flickable)
            return
        const item = root.Window.activeFocusItem
        if (root.rowOf(item))
            root.ensureVisible(item)
        const list = root.flickable as ListView
        // A row already in view stays where it is; the list only forgets to follow it.
        if (list && list.currentIndex >= 0 && list.currentIndex < list.count)
            list.positionViewAtIndex(list.currentIndex, ListView.Visible)
    }

    // The row the focus was in at its last change; null outside the list.
    property Item lastRow: null

    visible: false

    // Settles once the list has laid out the keyboard's step, at the next turn of the event loop.
    Timer {
        id: settleLater
        interval: 0
        onTriggered: root.settle()
    }

    Connections {
        target: FocusOwner
        enabled: root.flickable !== null

        // The focus may have come to a row by a click, which left the list's current row behind.
        function onArrowComing() {
            const row = root.rowOf(root.Window.activeFocusItem)
            if (row)
                root.makeCurrent(row)
        }
    }

    Connections {
        target: root.Window.window
        enabled: root.flickable !== null

        function onActiveFocusItemChanged() {
            // The window may announce a focus change while this page is being destroyed.
            if (!root || !root.flickable)
                return
            const item = root.Window.activeFocusItem
            const row = root.rowOf(item)
            const cameFromOutside = root.lastRow === null
            root.lastRow = row
            if (!row || !FocusOwner.keyboardInUse)
                return
            if (cameFromOutside && root.enterWhereTheListStands(row))
                return
            // Keys given back (a sheet closed by Escape) only keep their control in view; a key
            // that moves them makes its row the list's current one too.
            if (!FocusOwner.lastKeyMoves()) {
                root.ensureVisible(item)
                return
            }
            root.makeCurrent(row)
            root.ensureVisible(item)
            settleLater.restart()
        }
    }
}
