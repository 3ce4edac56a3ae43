import QtQuick
import QtQuick.Layouts
import Kavro.Features.PreviousSessions

// The restart sheet, opened by "Recommencer" through the navigator.
HistoryBottomSheet {
    id: root

    property RestartSessionSheetState sheet

    bottomSpace: sz.setHeight(26)

    RestartSessionSheetContent {
        Layout.fillWidth: true
        sheet: root.sheet
    }
}
