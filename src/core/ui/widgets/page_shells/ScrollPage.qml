import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Kavro.Core

// A screen whose parts stack in one column that scrolls vertically. The scroll area follows the
// keyboard focus (FocusFollower). `firstField` takes the focus each time the screen becomes the
// current route (as soon as it starts coming in), unless a dialog or a sheet holds it. On wide
// windows the column keeps the readable width, centred (SizeContext.readableWidth).
Page {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    default property alias content: column.data
    readonly property alias flickable: scroller
    readonly property alias column: column
    // The column fills at least the visible height (parts under a filler sit at the bottom).
    property bool fillsHeight: false
    // The column stands in the middle of the visible height when it is shorter (with fillsHeight).
    property bool centredVertically: false
    // The widest the column grows on any window; 0: no limit of the screen's own.
    property real maximumColumnWidth: 0
    // On wide windows the column keeps the readable width, centred.
    property bool readableOnWideWindows: true
    // Blank space under the column.
    property real endSpace: 0
    // The field that takes the focus when the screen opens.
    property Item firstField: null
    // A screen shown in steps: each new first field (a step's) takes the focus as it becomes usable.
    property bool focusesEachNewFirstField: false

    readonly property real columnWidth: {
        const limited = maximumColumnWidth > 0 ? Math.min(scroller.width, maximumColumnWidth) : scroller.width
        return readableOnWideWindows ? sz.readableWidth(limited) : limited
    }

    // Whether the focus is on a dialog or a sheet (they live in the window's overlay).
    function dialogHasFocus() {
        const overlay = root.Overlay.overlay
        for (let p = root.Window.activeFocusItem; p; p = p.parent) {
            if (p === overlay)
                return true
        }
        return false
    }

    function focusFirstField() {
        if (root.firstFieldUsable && !root.dialogHasFocus())
            root.firstField.forceActiveFocus()
    }

    background: Rectangle { color: Theme.scaffoldBackground }

    // As the screen starts coming in, so that keys typed meanwhile reach the field.
    StackView.onActivating: focusFirstField()

    // A step's field becomes usable once its step is the current one.
    readonly property bool firstFieldUsable: firstField !== null && firstField.visible && firstField.enabled
    onFirstFieldUsableChanged: {
        if (focusesEachNewFirstField && firstFieldUsable && StackView.status === StackView.Active)
            focusFirstField()
    }

    FocusFollower {
        id: follower

        flickable: scroller
        margin: root.sz.setHeight(16)
    }

    NoGlowFlickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: root.fillsHeight ? Math.max(height, column.implicitHeight + root.endSpace)
                                        : column.implicitHeight + root.endSpace

        ColumnLayout {
            id: column

            objectName: "pageColumn"
            width: root.columnWidth
            x: (scroller.width - width) / 2
            y: root.centredVertically ? Math.max(0, (scroller.height - implicitHeight) / 2) : 0
            height: root.fillsHeight && !root.centredVertically ? scroller.contentHeight - root.endSpace : implicitHeight
            spacing: 0
        }
    }
}
