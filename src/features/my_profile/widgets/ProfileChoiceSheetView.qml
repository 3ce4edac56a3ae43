import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.MyProfile

// The bottom sheet of a profile choice, opened by the navigator as an overlay: 70 % of the
// window's height (all of it while an on-screen keyboard is up), a readable width on wide
// windows.
Popup {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property ProfileChoiceSheet sheet
    readonly property var inputMethod: Qt.inputMethod
    // An on-screen keyboard takes the lower part of the window.
    readonly property real keyboardHeight: inputMethod.visible && sheet && sheet.searchable
                                           ? inputMethod.keyboardRectangle.height : 0

    parent: Overlay.overlay
    width: parent ? Math.min(parent.width, 640) : 0
    x: parent ? (parent.width - width) / 2 : 0
    height: parent ? (keyboardHeight > 0 ? parent.height - keyboardHeight : parent.height * 0.7) : 0
    y: parent ? parent.height - height - keyboardHeight : 0
    modal: true
    focus: true
    padding: 0

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
    }

    background: Rectangle {
        color: Theme.bottomSheetBackground
        radius: root.sz.setRadius(24)

        // Square bottom corners: only the top ones are rounded.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: ProfileChoiceSheetContent {
        objectName: "choiceSheet" + (root.sheet ? root.sheet.title : "")
        sheet: root.sheet
    }
}
