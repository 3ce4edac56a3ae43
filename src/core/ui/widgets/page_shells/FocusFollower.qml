import QtQuick
import QtQuick.Window

// Keeps the keyboard focus in view: when the window's focused item is a part of `flickable`'s
// content and lies out of view, the flickable scrolls it into view, `margin` from the edge
// when there is room.
Item {
    id: root

    property Flickable flickable
    property real margin: 16

    // Scrolls `flickable` so that `item` (a part of its content) is in view.
    function ensureVisible(item) {
        if (!root.flickable || !item || !item.visible)
            return
        const view = root.flickable
        const box = item.mapToItem(view.contentItem, 0, 0, item.width, item.height)
        const room = Math.min(root.margin, Math.max(0, (view.height - box.height) / 2))
        let target = view.contentY
        if (box.y + box.height + room > target + view.height)
            target = box.y + box.height + room - view.height
        if (box.y - room < target)
            target = box.y - room
        const bottom = Math.max(0, view.contentHeight - view.height)
        view.contentY = Math.max(0, Math.min(target, bottom))
    }

    // Whether `item` is a part of the flickable's content.
    function holds(item) {
        for (let p = item; p; p = p.parent) {
            if (p === root.flickable.contentItem)
                return true
        }
        return false
    }

    visible: false

    Connections {
        target: root.Window.window
        enabled: root.flickable !== null

        function onActiveFocusItemChanged() {
            // The window may announce a focus change while this page is being destroyed.
            if (!root)
                return
            const item = root.Window.activeFocusItem
            if (item && root.holds(item))
                root.ensureVisible(item)
        }
    }
}
