pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavro.Core

// A full-screen picture that starts fitted inside the view and zooms without limits: pinch,
// double tap, the mouse wheel and the keyboard (+, -, 0) on desktops, with panning. `zoom` is
// the scale relative to the fitted picture; every change is reported through zoomChanged.
Item {
    id: root

    property string address
    property real zoom: 1
    readonly property int status: picture.status
    readonly property real fitScale: picture.sourceSize.width > 0
                                     ? Math.min(width / picture.sourceSize.width, height / picture.sourceSize.height) : 1

    signal tapped()

    function zoomBy(factor, centerX, centerY) {
        const cx = centerX === undefined ? flick.width / 2 : centerX
        const cy = centerY === undefined ? flick.height / 2 : centerY
        const contentX = flick.contentX + cx
        const contentY = flick.contentY + cy
        const newZoom = Math.max(0.001, root.zoom * factor)
        const ratio = newZoom / root.zoom
        root.zoom = newZoom
        flick.contentX = Math.max(0, contentX * ratio - cx)
        flick.contentY = Math.max(0, contentY * ratio - cy)
        flick.returnToBounds()
    }
    function reset() {
        root.zoom = 1
        flick.contentX = 0
        flick.contentY = 0
    }

    activeFocusOnTab: true
    Accessible.role: Accessible.Graphic
    Accessible.name: "Image en plein écran"
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal) { zoomBy(1.25); event.accepted = true }
        else if (event.key === Qt.Key_Minus) { zoomBy(0.8); event.accepted = true }
        else if (event.key === Qt.Key_0) { reset(); event.accepted = true }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: Math.max(width, picture.width)
        contentHeight: Math.max(height, picture.height)
        interactive: root.zoom > 1
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        PinchArea {
            width: flick.contentWidth
            height: flick.contentHeight
            pinch.dragAxis: Pinch.NoDrag
            property real startZoom: 1
            onPinchStarted: startZoom = root.zoom
            onPinchUpdated: pinch => root.zoomBy(startZoom * pinch.scale / root.zoom, pinch.center.x - flick.contentX,
                                                  pinch.center.y - flick.contentY)

            Image {
                id: picture
                objectName: "zoomablePicture"
                anchors.centerIn: parent
                width: sourceSize.width * root.fitScale * root.zoom
                height: sourceSize.height * root.fitScale * root.zoom
                asynchronous: true
                smooth: true
                mipmap: true
                source: root.address !== "" ? NetworkImages.source(root.address, NetworkImages.revision) : ""
            }
        }
    }

    WheelHandler {
        acceptedModifiers: Qt.NoModifier | Qt.ControlModifier
        onWheel: event => root.zoomBy(event.angleDelta.y > 0 ? 1.15 : 1 / 1.15, point.position.x, point.position.y)
    }
    TapHandler {
        onTapped: root.tapped()
        onDoubleTapped: eventPoint => {
            if (root.zoom > 1.01 || root.zoom < 0.99)
                root.reset()
            else
                root.zoomBy(2.5, eventPoint.position.x, eventPoint.position.y)
        }
    }

    Label {
        textFormat: Text.PlainText
        objectName: "loadingText"
        anchors.centerIn: parent
        visible: picture.status === Image.Loading && picture.progress === 0
        text: "Chargement"
        color: "white"
    }
    ProgressBar {
        anchors.centerIn: parent
        visible: picture.status === Image.Loading && picture.progress > 0
        value: picture.progress
        Material.accent: "white"
    }
    Column {
        anchors.centerIn: parent
        visible: picture.status === Image.Error
        spacing: 8
        IconImage {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "../assets/icons/image.svg"
            color: "#ABB7C6"
            sourceSize.width: 64
            sourceSize.height: 64
        }
        Label {
            textFormat: Text.PlainText
            text: "Image indisponible"
            color: "white"
        }
    }
}
