import QtQuick
import QtQuick.Controls
import Kavro.Core

// A group of radio choices laid out in `columns` (one column by default; every cell at least
// the group's width shared by the columns). It holds no state: the caller passes its `value`
// and decides what `chosen` changes. Every option of the `model` becomes one `delegate`,
// which must have a `value` property and a `label`; a tap on it is the delegate's own affair.
// The whole group is one Tab stop, a control: a tap on an option gives it the keys without its
// ring (`tapped`), as a click gives a control its keys. The arrows move the choice to the
// previous or next option, wrapping round, and the focus ring surrounds the chosen option while
// the group takes the keys from the keyboard.
Control {
    id: root

    property alias model: options.model
    property alias delegate: options.delegate
    property var value
    property int columns: 1
    // What assistive tools call the group.
    property string accessibleName
    // The option chosen now, or null.
    readonly property var chosenItem: {
        for (let i = 0; i < options.count; ++i) {
            const item = options.itemAt(i)
            if (item && item.value === root.value)
                return item
        }
        return null
    }

    signal chosen(var value)

    // A tap chose the option of `value`: the group takes the keys as a click gives them.
    function tapped(value) {
        KeyboardFocus.takeByClick(root)
        root.chosen(value)
    }

    // Chooses the option `step` places after (or before) the chosen one.
    function move(step: int) {
        if (options.count === 0)
            return
        let index = -1
        for (let i = 0; i < options.count; ++i) {
            if (options.itemAt(i) && options.itemAt(i).value === root.value)
                index = i
        }
        const next = index < 0 ? (step > 0 ? 0 : options.count - 1)
                               : (index + step + options.count) % options.count
        root.chosen(options.itemAt(next).value)
    }

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight
    focusPolicy: Qt.TabFocus
    padding: 0
    Accessible.role: Accessible.Grouping
    Accessible.name: accessibleName
    Accessible.description: chosenItem ? chosenItem.label : ""
    Keys.onUpPressed: move(-1)
    Keys.onLeftPressed: move(-1)
    Keys.onDownPressed: move(1)
    Keys.onRightPressed: move(1)

    Grid {
        id: grid

        width: root.width
        columns: root.columns

        Repeater {
            id: options

            // Each cell is at least its share of the group's width.
            onItemAdded: (index, item) => item.width = Qt.binding(
                             () => Math.max(item.implicitWidth, root.width / root.columns))
        }
    }

    // Around the chosen option's label, where a tap chooses it.
    FocusRing {
        x: (root.chosenItem ? root.chosenItem.x : 0) - gap
        y: (root.chosenItem ? root.chosenItem.y : 0) - gap
        width: (root.chosenItem ? Math.min(root.chosenItem.implicitWidth, root.chosenItem.width) : 0) + 2 * gap
        height: (root.chosenItem ? root.chosenItem.height : 0) + 2 * gap
        gap: 0
        cornerRadius: 4
        focused: root.activeFocus && root.chosenItem !== null
    }
}
