pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// A picture of the back-end that covers its box (cropped, centred), read through the network
// image cache with a fresh X-Key at each fetch. While it loads, and when it cannot be had, the
// box shows its placeholder: a plain grey box, or a white tile with a grey image icon. The
// picture is asked of the cache once and drawn as it comes, so one that cannot be had prints
// nothing.
Rectangle {
    id: root

    property string address
    property bool placeholderIcon: false
    // In Image's numbers: Image.Ready once the picture is drawn.
    readonly property int status: picture.status
    readonly property bool loading: picture.loading

    signal tapped()

    color: placeholderIcon ? Theme.surface : Theme.placeholderFill
    clip: true

    IconImage {
        id: placeholder
        objectName: "placeholder"
        anchors.centerIn: parent
        visible: root.placeholderIcon
        opacity: picture.ready ? 0 : 1
        source: "../assets/icons/image.svg"
        color: Theme.hint
        sourceSize.width: root.height
        sourceSize.height: root.height
        Behavior on opacity { NumberAnimation { duration: 1000; easing.type: Easing.OutQuad } }
    }

    NetworkPicture {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        radius: root.radius
        address: root.address
        opacity: ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.InQuad } }
    }

    FocusRing { cornerRadius: root.radius; gap: 0 }

    Keys.onReturnPressed: root.tapped()
    Keys.onSpacePressed: root.tapped()
    Keys.onEnterPressed: root.tapped()

    // Its taps and long presses are its own: a long press does nothing, and the card under the
    // strip sees neither.
    ExclusiveTapHandler {
        onActivated: root.tapped()
    }
    PointerCursor {}
}
