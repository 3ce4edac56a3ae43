import QtQuick
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Home

// The hub's tiles on a tablet-sized window: the new session beside the lists and notes, then
// the previous sessions and the search across the whole width. The arrows move between
// neighbouring tiles.
HomeLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    // The first natural control of the hub: the new session's tile.
    firstControl: newSession
    readonly property real firstRowHeight: sz.setWidthFraction(0.653) * 0.5

    objectName: "homeViewTablet"
    spacing: sz.setHeight(Theme.spaceL)

    RowLayout {
        Layout.fillWidth: true
        Layout.preferredHeight: root.firstRowHeight
        spacing: root.sz.setWidth(Theme.spaceS)

        NewSessionTile {
            id: newSession
            viewState: root.viewState
            KeyNavigation.right: myLists
            KeyNavigation.down: previousSessions
            Layout.preferredWidth: root.sz.setWidthFraction(0.653)
            Layout.fillHeight: true
            DelayedSlideAnimation { delay: 300 }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: root.sz.setHeight(7)

            MyListsTile {
                id: myLists
                viewState: root.viewState
                KeyNavigation.left: newSession
                KeyNavigation.down: myNotes
                Layout.fillWidth: true
                Layout.fillHeight: true
                DelayedSlideAnimation { delay: 450; direction: DelayedAnimationDirection.Horizontal; offsetX: 0.35 }
            }
            MyNotesTile {
                id: myNotes
                viewState: root.viewState
                KeyNavigation.left: newSession
                KeyNavigation.up: myLists
                KeyNavigation.down: previousSessions
                Layout.fillWidth: true
                Layout.fillHeight: true
                DelayedSlideAnimation { delay: 450; direction: DelayedAnimationDirection.Horizontal; offsetX: 0.35 }
            }
        }
    }
    PreviousSessionsTile {
        id: previousSessions
        viewState: root.viewState
        KeyNavigation.up: newSession
        KeyNavigation.down: search
        Layout.fillWidth: true
        Layout.preferredHeight: width * 0.2
        DelayedSlideAnimation { delay: 600 }
    }
    SearchByKeywordTile {
        id: search
        viewState: root.viewState
        KeyNavigation.up: previousSessions
        Layout.fillWidth: true
        Layout.preferredHeight: width * 0.2
        DelayedSlideAnimation { delay: 900 }
    }
    HomeVersionLabel {
        delay: 1200
    }
}
