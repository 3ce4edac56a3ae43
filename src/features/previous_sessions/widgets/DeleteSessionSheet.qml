import QtQuick
import QtQuick.Layouts
import Kavro.Features.PreviousSessions

// The delete sheet, opened by "Supprimer" through the navigator.
HistoryBottomSheet {
    id: root

    property DeleteSessionSheetState sheet

    bottomSpace: sz.setHeight(24)

    DeleteSessionSheetContent {
        Layout.fillWidth: true
        sheet: root.sheet
    }
}
