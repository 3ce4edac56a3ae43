import QtQuick
import Kavro.Core
import Kavro.Features.PreviousSessions

// The restart sheet, opened by "Recommencer" through the navigator.
BottomSheet {
    id: root

    property RestartSessionSheetState sheet

    bottomSpace: sz.setHeight(26)

    RestartSessionSheetContent {
        width: parent.width
        sheet: root.sheet
    }
}
