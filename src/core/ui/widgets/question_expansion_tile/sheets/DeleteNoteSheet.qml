pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Core

// Confirms the deletion of a note's text (its photos stay); the notes sheet's state runs it.
ConfirmationSheet {
    property QuestionCardState card
    property NotesSheetState notes

    objectName: "deleteNoteSheet"
    message: "Étes-vous certain de vouloir supprimer ce texte?"
    confirmText: "Supprimer"
    onConfirmed: flags => notes.deleteNote(flags)
}
