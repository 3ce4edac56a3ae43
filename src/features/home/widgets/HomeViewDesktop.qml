import QtQuick
import QtQuick.Layouts
import Kavro.Core
import Kavro.Features.Home

// The hub's tiles on a desktop-sized window: the new session beside the previous sessions and
// the search, then the drawn lists and notes tiles. The arrows move between neighbouring tiles.
HomeLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    // The first natural control of the hub: the new session's tile.
    firstControl: newSession
    readonly property real firstColumnWidth: sz.setWidthFraction(0.505)

    objectName: "homeViewDesktop"
    spacing: sz.setHeight(Theme.spaceL)

    RowLayout {
        Layout.fillWidth: true
        Layout.preferredHeight: root.firstColumnWidth * 0.42
        spacing: root.sz.setWidth(Theme.spaceL)

        NewSessionTile {
            id: newSession
            viewState: root.viewState
            KeyNavigation.right: previousSessions
            KeyNavigation.down: myLists
            Layout.preferredWidth: root.firstColumnWidth
            Layout.fillHeight: true
            DelayedSlideAnimation { delay: 300 }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: root.sz.setHeight(Theme.spaceL)

            PreviousSessionsTile {
                id: previousSessions
                viewState: root.viewState
                KeyNavigation.left: newSession
                KeyNavigation.down: search
                Layout.fillWidth: true
                Layout.fillHeight: true
                DelayedSlideAnimation { delay: 450; direction: DelayedAnimationDirection.Horizontal; offsetX: 0.35 }
            }
            SearchByKeywordTile {
                id: search
                viewState: root.viewState
                KeyNavigation.left: newSession
                KeyNavigation.up: previousSessions
                KeyNavigation.down: myNotes
                Layout.fillWidth: true
                Layout.fillHeight: true
                DelayedSlideAnimation { delay: 450; direction: DelayedAnimationDirection.Horizontal; offsetX: 0.35 }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: root.sz.setWidth(Theme.spaceL)

        HomeDrawnTile {
            id: myLists
            objectName: "myListsTile"
            viewState: root.viewState
            KeyNavigation.up: newSession
            KeyNavigation.right: myNotes
            route: HomeTargets.lists
            text: "Mes listes"
            iconSource: "qrc:/Kavro/Features/Home/assets/icons/favorite.svg"
            fillColor: Theme.tileListsFrom
            Layout.preferredWidth: root.firstColumnWidth
            DelayedSlideAnimation { delay: 600; direction: DelayedAnimationDirection.Horizontal; offsetX: -0.35 }
        }
        HomeDrawnTile {
            id: myNotes
            objectName: "myNotesTile"
            viewState: root.viewState
            KeyNavigation.up: search
            KeyNavigation.left: myLists
            route: HomeTargets.notes
            text: "Mes notes"
            iconSource: "qrc:/Kavro/Features/Home/assets/icons/notes.svg"
            fillColor: Theme.tileNotesFrom
            Layout.fillWidth: true
            DelayedSlideAnimation { delay: 600; direction: DelayedAnimationDirection.Horizontal; offsetX: 0.35 }
        }
    }
    HomeVersionLabel {
        delay: 900
    }
}
