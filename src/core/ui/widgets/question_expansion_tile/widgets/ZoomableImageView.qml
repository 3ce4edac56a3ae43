pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// A full-screen picture that starts fitted inside the view and zooms without limits: pinch,
// double tap, the mouse wheel around the pointer and the keyboard (+, -, 0) on desktops, with
// panning. `zoom` is the scale relative to the fitted picture; every change is reported through
// zoomChanged. A single tap is told (`tapped`) once it is sure not to be the start of a double
// tap. While the picture is fetched it shows "Chargement", then a white circular progress; a
// picture that cannot be had shows "Image indisponible" and prints nothing.
Item {
    id: root

    property string address
    property real zoom: 1
    // How long a first tap waits for a second one.
    property int doubleTapInterval: 400
    // In Image's numbers: Image.Error once the picture cannot be had.
    readonly property int status: picture.ready ? Image.Ready
                                  : picture.loading ? Image.Loading
                                  : root.address !== "" ? Image.Error : Image.Null
    readonly property alias picture: picture
    readonly property alias flickable: flick
    readonly property real fitScale: picture.sourceSize.width > 0
                                     ? Math.min(width / picture.sourceSize.width, height / picture.sourceSize.height) : 1

    signal tapped()

    // Zooms by `factor` around the point (centerX, centerY) of the view (its centre by default):
    // the part of the picture under that point stays under it, as far as the edges allow.
    function zoomBy(factor, centerX, centerY) {
        const cx = centerX === undefined ? flick.width / 2 : centerX
        const cy = centerY === undefined ? flick.height / 2 : centerY
        const oldWidth = Math.max(picture.width, 1)
        const oldHeight = Math.max(picture.height, 1)
        // Where the point lies on the picture, as a share of its width and height.
        const u = (flick.contentX + cx - (flick.contentWidth - oldWidth) / 2) / oldWidth
        const v = (flick.contentY + cy - (flick.contentHeight - oldHeight) / 2) / oldHeight
        root.zoom = Math.max(0.001, root.zoom * factor)
        // The sizes follow the zoom at once (bindings).
        const left = (flick.contentWidth - picture.width) / 2 + u * picture.width - cx
        const top = (flick.contentHeight - picture.height) / 2 + v * picture.height - cy
        flick.contentX = Math.max(0, Math.min(left, flick.contentWidth - flick.width))
        flick.contentY = Math.max(0, Math.min(top, flick.contentHeight - flick.height))
    }
    // One notch of the wheel (120) zooms by 1.15, around the point of the view under the pointer.
    function wheelZoom(angle, x, y) {
        zoomBy(Math.pow(1.15, angle / 120), x, y)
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

    NetworkImageProgress {
        id: download
        address: root.address
    }

    Flickable {
        id: flick
        objectName: "zoomArea"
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

            // Sized as the picture, which it therefore shows whole.
            NetworkPicture {
                id: picture
                objectName: "zoomablePicture"
                anchors.centerIn: parent
                width: sourceSize.width * root.fitScale * root.zoom
                height: sourceSize.height * root.fitScale * root.zoom
                address: root.address
            }
        }

        // Once the picture can be scrolled, the area would take the wheel: it zooms here too.
        WheelHandler {
            id: areaWheel
            target: null
            onWheel: event => {
                // The handler's item is the area's content: its point, in the view.
                const at = root.mapFromItem(areaWheel.parent, areaWheel.point.position.x, areaWheel.point.position.y)
                root.wheelZoom(event.angleDelta.y, at.x, at.y)
            }
        }
    }

    // A single tap waits out the double-tap interval: a double tap zooms, and only zooms.
    Timer {
        id: singleTap
        interval: root.doubleTapInterval
        onTriggered: root.tapped()
    }
    // It only watches the press: the pinch and the pan of the picture, and the swipe of the
    // pager around it, keep theirs. No tap reaches further down: the pager takes the press.
    TapHandler {
        gesturePolicy: TapHandler.DragThreshold
        onSingleTapped: singleTap.restart()
        onDoubleTapped: eventPoint => {
            singleTap.stop()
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
        visible: root.status === Image.Loading && !download.started
        text: "Chargement"
        color: Theme.onDark
    }
    CircularProgress {
        objectName: "loadingProgress"
        anchors.centerIn: parent
        visible: root.status === Image.Loading && download.started
        value: download.fraction
    }
    Column {
        objectName: "unavailable"
        anchors.centerIn: parent
        visible: root.status === Image.Error
        spacing: 8
        IconImage {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "../assets/icons/image.svg"
            color: Theme.hint
            sourceSize.width: 64
            sourceSize.height: 64
        }
        Label {
            textFormat: Text.PlainText
            text: "Image indisponible"
            color: Theme.onDark
        }
    }
}
