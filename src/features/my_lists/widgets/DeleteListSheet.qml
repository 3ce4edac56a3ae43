import QtQuick
import Kavro.Core
import Kavro.Features.MyLists

// Confirms the deletion of a favourite list.
ConfirmationSheet {
    id: root

    property MyListsViewState viewState
    property int listId: 0

    objectName: "deleteListSheet"
    message: "Étes-vous certain de vouloir supprimer cette liste?"
    confirmText: "Supprimer"
    onConfirmed: flags => root.viewState.deleteList(flags, root.listId)
}
