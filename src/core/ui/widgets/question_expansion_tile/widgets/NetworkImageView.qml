pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// A picture of the back-end that covers its box (cropped, centred), read through the network
// image cache with a fresh X-Key at each fetch. While it loads, and when it cannot be had, the
// box shows its placeholder: a plain grey box, or a white tile with a grey image icon. The
// picture is given to the view only once the cache has it, so one that cannot be had prints
// nothing.
Rectangle {
    id: root

    property string address
    property bool placeholderIcon: false
    readonly property int status: picture.status
    readonly property bool loading: pictureSource.loading || picture.status === Image.Loading

    signal tapped()

    color: placeholderIcon ? Theme.surface : Theme.placeholderFill
    clip: true

    NetworkPictureSource {
        id: pictureSource
        address: root.address
    }

    IconImage {
        id: placeholder
        objectName: "placeholder"
        anchors.centerIn: parent
        visible: root.placeholderIcon
        opacity: picture.status === Image.Ready ? 0 : 1
        source: "../assets/icons/image.svg"
        color: Theme.hint
        sourceSize.width: root.height
        sourceSize.height: root.height
        Behavior on opacity { NumberAnimation { duration: 1000; easing.type: Easing.OutQuad } }
    }

    Image {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        source: pictureSource.source
        opacity: status === Image.Ready ? 1 : 0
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
