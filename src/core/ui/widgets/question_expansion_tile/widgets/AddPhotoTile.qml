pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// The tile that adds a photo to a note: its icon, or a spinner while an upload runs (it then
// takes no taps). `dark` draws it for the black viewer.
Rectangle {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property bool uploading: false
    property bool dark: false
    property real size: 80
    signal activated()

    width: size
    height: size
    radius: dark ? sz.setRadius(12) : sz.setRadius(12)
    color: dark ? Theme.imageBackdrop : Theme.surface
    border.width: 2
    border.color: dark ? Theme.onDark : Theme.primary
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: "Ajouter une photo"
    Keys.onReturnPressed: if (!uploading) activated()
    Keys.onSpacePressed: if (!uploading) activated()
    Keys.onEnterPressed: if (!uploading) activated()

    FocusRing { cornerRadius: root.radius }

    IconImage {
        anchors.centerIn: parent
        visible: !root.uploading
        source: "../assets/icons/add_a_photo.svg"
        color: root.dark ? Theme.onDark : Theme.primary
        sourceSize.width: root.dark ? 50 : 40
        sourceSize.height: root.dark ? 50 : 40
    }
    // A ring of 30 by 30 with a stroke of 3.
    SmallSpinner {
        objectName: "uploadSpinner"
        anchors.centerIn: parent
        visible: root.uploading
        running: visible
        width: 30
        height: 30
        strokeWidth: 3
        color: root.dark ? Theme.onDark : Theme.primary
    }
    // While an upload runs the tile still takes its taps, and does nothing with them.
    ExclusiveTapHandler {
        onActivated: if (!root.uploading) root.activated()
    }
    PointerCursor {}
}
