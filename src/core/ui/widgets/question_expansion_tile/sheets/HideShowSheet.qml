pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Core

// Confirms that a question leaves (or comes back into) the user's future sessions.
ConfirmationSheet {
    id: root

    property QuestionCardState card
    // Taken as the sheet opens: the sheet keeps its question while it slides out.
    readonly property bool showing: sheetState.showing

    objectName: "hideShowSheet"
    message: showing ? "Étes-vous certain de vouloir afficher cette question dans les prochaines sessions?"
                     : "Étes-vous certain de vouloir cacher cette question dans les prochaines sessions?"
    confirmText: showing ? "Afficher" : "Cacher"
    onConfirmed: sheetState.hideOrShowQuestion()

    HideShowSheetState {
        id: sheetState
        card: root.card
        flags: root.flags
    }
}
