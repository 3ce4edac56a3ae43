import QtQuick
import QtQuick.Controls
import Kavro.Core

// One of the player's icons (Material Design icons, Apache License 2.0), named by `name`
// ("heartOutline" is assets/icons/player/heart_outline.svg), in one colour, drawn once at the
// item's size: every frame then draws it like any other picture.
Item {
    id: root

    property string name
    // A picture from elsewhere, drawn in place of the named icon while set.
    property url source
    property color color: Theme.textDark
    property bool mirrored: false

    implicitWidth: 24
    implicitHeight: 24

    IconImage {
        anchors.fill: parent
        mirror: root.mirrored
        color: root.color
        sourceSize.width: Math.ceil(root.width)
        sourceSize.height: Math.ceil(root.height)
        source: root.width <= 0 || root.height <= 0 ? ""
                : String(root.source) !== "" ? root.source
                : root.name === "" ? ""
                : "qrc:/Kavro/Features/NewSession/assets/icons/player/"
                  + root.name.replace(/[A-Z]/g, c => "_" + c.toLowerCase()) + ".svg"
    }
}
