pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// The application's one bottom sheet: a white panel with rounded top corners under a grab
// handle, rising from the bottom of the window, at a readable width centred on wide windows.
// The navigator opens it as an overlay (NavigationService.openOverlay).
//
// Each opening has its `flags` (BottomSheetFlags): `closed` from the moment the sheet starts to
// leave, so that a late answer finds it dismissed even while it slides out, however it was
// closed (its own button, Escape, a tap outside, a drag down on the handle, a navigation that
// clears the stack), and `busy` while its request runs: the content then ignores taps and
// typing, while the sheet can still be dismissed. C++ closes it with flags.requestClose().
Popup {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    readonly property alias flags: sheetFlags
    // Set by the navigator when it opens the sheet.
    property int overlayId: 0
    // Whether the keyboard is in use (the last press was a key's), live: a sheet shown while it
    // is gives its first control the keys as it opens.
    property bool keyboardInUse: FocusOwner.keyboardInUse
    // Part of the window's height the panel takes; 0: the height of its content.
    property real heightRatio: 0
    // The room an on-screen keyboard takes at the bottom (phone builds bind it; desktops have none).
    property real keyboardHeight: 0
    // Blank space below the content: the bottom safe area, or this when there is none.
    property real bottomSpace: sz.setHeight(14)
    default property alias content: body.data
    readonly property real maxPanelWidth: 640

    parent: Overlay.overlay
    modal: true
    focus: true
    padding: 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height + dragOffset : 0
    width: parent ? sz.readableWidth(Math.min(parent.width, maxPanelWidth)) : 0
    height: heightRatio > 0 && parent ? Math.min(parent.height, parent.height * heightRatio + keyboardHeight)
                                      : Math.min(parent ? parent.height : 0, implicitPanelHeight)
    readonly property real implicitPanelHeight: handle.height + handle.anchors.topMargin * 2 + body.childrenRect.height
                                                + bottomSpace + keyboardHeight
    property real dragOffset: 0

    background: null
    Overlay.modal: Rectangle { color: Theme.modalScrim }

    enter: Transition {
        NumberAnimation { property: "dragOffset"; from: root.height; to: 0; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "dragOffset"; to: root.height; duration: 200; easing.type: Easing.InCubic }
    }

    onAboutToHide: sheetFlags.closed = true
    onClosed: sheetFlags.closed = true
    Component.onDestruction: sheetFlags.closed = true

    BottomSheetFlags {
        id: sheetFlags
        overlayId: root.overlayId
        onCloseRequested: {
            if (root.overlayId > 0 && NavigationService.isOverlayOpen(root.overlayId))
                NavigationService.closeOverlay(root.overlayId)
            else
                root.close()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.bottomSheetBackground
        radius: root.sz.setRadius(24)

        // A modal sheet lets nothing through: the presses that nothing on it took for itself
        // (a blank spot, the grab handle, content that only watches the press) end here, and
        // no handler of what lies under the sheet sees them.
        ExclusiveTapHandler {
            objectName: "sheetPressCatcher"
            acceptedButtons: Qt.AllButtons
        }

        // Square bottom corners: only the top ones are rounded.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }

        // The grab handle; dragging it down far enough dismisses the sheet.
        Rectangle {
            id: handle
            objectName: "sheetHandle"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: root.sz.setHeight(Theme.spaceS)
            // A phone-sized grip, however wide the window.
            width: Math.min(root.sz.setWidth(63), 63)
            height: root.sz.setHeight(Theme.spaceS)
            radius: root.sz.setRadius(4)
            color: Theme.mutedText

            DragHandler {
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                margin: 20
                onTranslationChanged: root.dragOffset = Math.max(0, translation.y)
                onActiveChanged: {
                    if (!active) {
                        if (root.dragOffset > root.height / 4)
                            root.close()
                        else
                            root.dragOffset = 0
                    }
                }
            }
        }

        Item {
            id: body
            anchors.top: handle.bottom
            anchors.topMargin: root.sz.setHeight(Theme.spaceS)
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: root.bottomSpace + root.keyboardHeight
            // Busy: the content takes no taps or typing; the sheet stays dismissible.
            enabled: !sheetFlags.busy
        }
    }
}
