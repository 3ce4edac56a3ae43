import QtQuick
import Kavro.Core
import Kavro.Features.MyProfile

// The bottom sheet of a profile choice, opened by the navigator as an overlay: 70 % of the
// window's height (more while an on-screen keyboard is up), a readable width on wide windows.
BottomSheet {
    id: root

    objectName: "choiceSheetPopup" + (sheet ? sheet.title : "")
    property ProfileChoiceSheet sheet
    readonly property var inputMethod: Qt.inputMethod

    heightRatio: 0.7
    bottomSpace: 0
    // An on-screen keyboard takes the lower part of the window while the search is typed in.
    keyboardHeight: inputMethod.visible && sheet && sheet.searchable ? inputMethod.keyboardRectangle.height : 0

    ProfileChoiceSheetContent {
        objectName: "choiceSheet" + (root.sheet ? root.sheet.title : "")
        anchors.fill: parent
        sheet: root.sheet
    }
}
