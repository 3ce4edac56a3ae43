import QtQuick
import Kavro.Core
import Kavro.Features.PreviousSessions

// The delete sheet, opened by "Supprimer" through the navigator. While the deletion runs,
// "Supprimer" shows a spinner and the sheet takes no tap.
ConfirmationSheet {
    id: root

    property DeleteSessionSheetState sheet

    message: "Étes-vous certain de vouloir supprimer cette session?"
    confirmText: "Supprimer"
    busy: sheet ? sheet.busy : false
    buttonMargin: Math.min(sz.setWidth(48), 48)
    onConfirmed: root.sheet.confirm()
}
