import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// A screen whose parts stack in one column that scrolls vertically. The scroll area follows the
// keyboard focus (FocusFollower). Its first control is declared as every page's is
// (PageFocus.firstControl): a field there takes the keys as the screen opens. On wide windows the
// column keeps the readable width, centred (SizeContext.readableWidth).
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

    readonly property real columnWidth: {
        const limited = maximumColumnWidth > 0 ? Math.min(scroller.width, maximumColumnWidth) : scroller.width
        return readableOnWideWindows ? sz.readableWidth(limited) : limited
    }

    background: Rectangle { color: Theme.scaffoldBackground }

    FocusFollower {
        id: follower

        flickable: scroller
        margin: root.sz.setHeight(Theme.spaceL)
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
