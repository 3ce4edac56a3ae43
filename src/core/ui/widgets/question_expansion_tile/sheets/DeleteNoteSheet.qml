pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Core

// Confirms the deletion of a note's text (its photos stay).
ConfirmationSheet {
    property QuestionCardState card
    property BottomSheetFlags notesSheet

    objectName: "deleteNoteSheet"
    message: "Étes-vous certain de vouloir supprimer ce texte?"
    confirmText: "Supprimer"
    onConfirmed: flags => card.deleteNote(flags, notesSheet)
}
