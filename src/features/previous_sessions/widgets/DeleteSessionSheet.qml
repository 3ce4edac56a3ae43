import QtQuick
import Kavro.Core
import Kavro.Features.PreviousSessions

// The delete sheet, opened by "Supprimer" through the navigator.
BottomSheet {
    id: root

    property DeleteSessionSheetState sheet

    bottomSpace: sz.setHeight(24)

    DeleteSessionSheetContent {
        width: parent.width
        sheet: root.sheet
    }
}
