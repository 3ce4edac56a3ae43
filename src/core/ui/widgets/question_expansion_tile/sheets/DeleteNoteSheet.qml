pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Core

// Confirms the deletion of a note's text (its photos stay).
DeleteConfirmationSheet {
    property QuestionCardState card
    property BottomSheetFlags notesSheet

    objectName: "deleteNoteSheet"
    question: "Étes-vous certain de vouloir supprimer ce texte?"
    onConfirmed: flags => card.deleteNote(flags, notesSheet)
}
