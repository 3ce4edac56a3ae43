import QtQuick
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Home

// The hub's tiles on a phone-sized window: three full-width tiles, then the lists and notes
// side by side. The arrows move between neighbouring tiles.
HomeLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    // The first natural control of the hub: the new session's tile.
    firstControl: newSession

    objectName: "homeViewMobile"
    spacing: sz.setHeight(Theme.spaceL)

    NewSessionTile {
        id: newSession
        viewState: root.viewState
        KeyNavigation.down: previousSessions
        Layout.fillWidth: true
        Layout.preferredHeight: width * 0.52
        DelayedSlideAnimation { delay: 300 }
    }
    PreviousSessionsTile {
        id: previousSessions
        viewState: root.viewState
        KeyNavigation.up: newSession
        KeyNavigation.down: search
        Layout.fillWidth: true
        Layout.preferredHeight: width * 0.3
        DelayedSlideAnimation { delay: 600 }
    }
    SearchByKeywordTile {
        id: search
        viewState: root.viewState
        KeyNavigation.up: previousSessions
        KeyNavigation.down: myLists
        Layout.fillWidth: true
        Layout.preferredHeight: width * 0.3
        DelayedSlideAnimation { delay: 900 }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: root.sz.setWidth(Theme.spaceL)

        MyListsTile {
            id: myLists
            viewState: root.viewState
            KeyNavigation.up: search
            KeyNavigation.right: myNotes
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: width * 0.9
            DelayedSlideAnimation { delay: 1200; direction: DelayedAnimationDirection.Horizontal; offsetX: -0.35 }
        }
        MyNotesTile {
            id: myNotes
            viewState: root.viewState
            KeyNavigation.up: search
            KeyNavigation.left: myLists
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: width * 0.9
            DelayedSlideAnimation { delay: 1200; direction: DelayedAnimationDirection.Horizontal; offsetX: 0.35 }
        }
    }
    HomeVersionLabel {
        delay: 1500
    }
}
