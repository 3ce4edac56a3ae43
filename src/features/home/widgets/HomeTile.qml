import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.Home

// One feature tile of the hub: a rounded card in the feature's colours with its picture and
// title; a tap opens the feature's route.
HomeTileButton {
    id: root

    property url picture
    property color colorFrom
    property color colorTo
    // Square tiles show their title under the picture, wide ones beside it.
    property bool titleBelow: false

    background: Item {
        BoxShadow {
            objectName: "tileShadow"
            anchors.fill: parent
            radius: root.cornerRadius
            color: Theme.shadow
            offsetX: 8
            offsetY: 12
            blur: 10
        }
        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.colorFrom }
                GradientStop { position: 1; color: root.colorTo }
            }
        }
        // The ripple of a tap over the whole tile.
        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            color: Theme.lightOverlay
            opacity: root.pressed ? 0.22 : root.hovered ? 0.08 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }
    }
    contentItem: null

    Image {
        id: art
        anchors.right: parent.right
        anchors.rightMargin: root.height * 0.08
        anchors.verticalCenter: root.titleBelow ? undefined : parent.verticalCenter
        anchors.top: root.titleBelow ? parent.top : undefined
        anchors.topMargin: root.height * 0.06
        height: root.height * (root.titleBelow ? 0.62 : 0.78)
        width: height
        sourceSize.width: width
        sourceSize.height: height
        source: root.picture
    }
    Label {
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.leftMargin: root.titleBelow ? root.height * 0.1 : Math.min(root.width * 0.06, root.height * 0.2)
        anchors.right: root.titleBelow ? parent.right : art.left
        anchors.rightMargin: root.height * 0.06
        anchors.verticalCenter: root.titleBelow ? undefined : parent.verticalCenter
        anchors.bottom: root.titleBelow ? parent.bottom : undefined
        anchors.bottomMargin: root.height * 0.1
        text: root.text
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: Theme.onPrimary
        font.pixelSize: Math.max(root.sz.setSp(18), Math.min(root.height * 0.16, root.sz.setWidth(Theme.spaceL)))
        font.weight: Font.DemiBold
    }
}
