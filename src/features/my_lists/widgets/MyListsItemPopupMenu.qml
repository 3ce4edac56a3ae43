import QtQuick
import Kavro.Core
import Kavro.Features.MyLists

// The menu of a list row: "Consulter", "Démarrer Session" (only for a list that holds a
// question), "Renommer" and "Supprimer".
AppMenu {
    id: root

    property var list
    property MyListsViewState viewState
    property bool canStart: false

    objectName: "listMenu"
    onAboutToShow: canStart = viewState.canStartSession(list)

    component Entry: AppMenuItem {
        property string iconName
        icon.source: "qrc:/Kavro/Features/MyLists/assets/icons/" + iconName + ".svg"
        icon.color: Theme.primary
    }

    Entry {
        objectName: "consultEntry"
        text: "Consulter"
        iconName: "visibility"
        onTriggered: root.viewState.openList(root.list)
    }
    Entry {
        objectName: "startSessionEntry"
        text: "Démarrer Session"
        iconName: "play_arrow"
        enabled: root.canStart
        onTriggered: root.viewState.openModeSheet(root.list)
    }
    Entry {
        objectName: "renameEntry"
        text: "Renommer"
        iconName: "edit"
        onTriggered: root.viewState.openRenameSheet(root.list)
    }
    Entry {
        objectName: "deleteEntry"
        text: "Supprimer"
        iconName: "delete"
        onTriggered: root.viewState.openDeleteSheet(root.list)
    }
}
