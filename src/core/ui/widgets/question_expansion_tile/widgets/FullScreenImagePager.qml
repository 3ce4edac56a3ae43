pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The black full-screen pager of the two viewers (question images, note photos): one zoomable
// picture a page, swiped one page at a time unless the picture is zoomed in, a strip of
// thumbnails at the bottom with the current one framed, and a tap that hides or shows the bars.
// It opens on `initialIndex`. Page changes animate over 400 ms, ease in and out.
Page {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property AttachmentsViewerState viewer
    // The page shown first (the picture tapped).
    property int initialIndex: 0
    // Set once the first page is in place: the pager's own changes before that are not the user's.
    property bool ready: false
    // The pager has set itself up (it shows its first item until then, whatever it was told).
    property bool built: false
    // The pictures' addresses, full size and thumbnails, in page order.
    property list<string> pageAddresses
    property list<string> thumbnailAddresses
    readonly property int count: pageAddresses.length
    property string emptyText
    // An add tile ends the strip (note photos).
    property bool showAddTile: false
    property bool uploading: false
    property bool showDelete: false
    property alias pager: pages
    readonly property real thumbSize: sz.setHeight(100)

    signal addRequested()
    signal deleteRequested()

    function showPage(index) {
        pages.highlightMoveDuration = 400
        pages.currentIndex = index
    }
    function jumpToPage(index) {
        pages.highlightMoveDuration = 0
        pages.currentIndex = index
        pages.positionViewAtIndex(index, ListView.Beginning)
        pages.highlightMoveDuration = 400
    }
    function handleBack() {
        NavigationService.pop()
        return true
    }

    background: Rectangle { color: Theme.imageBackdrop }
    focus: true
    Keys.onLeftPressed: if (pages.currentIndex > 0) showPage(pages.currentIndex - 1)
    Keys.onRightPressed: if (pages.currentIndex < count - 1) showPage(pages.currentIndex + 1)

    // The first page, once the pager is built and has its width (a page pushed over a sheet gets
    // it late).
    function placeFirstPage() {
        if (ready || !built || pages.width <= 0)
            return
        const first = Math.max(0, Math.min(initialIndex, count - 1))
        viewer.pageIndex = first
        jumpToPage(first)
        strip.positionViewAtIndex(first, ListView.Beginning)
        ready = true
    }

    Component.onCompleted: {
        built = true
        placeFirstPage()
    }

    Label {
        textFormat: Text.PlainText
        objectName: "emptyText"
        anchors.centerIn: parent
        visible: root.count === 0
        text: root.emptyText
        color: Theme.onDark
        font.pixelSize: root.sz.setSp(18)
    }

    // A tap on the black background while there is no picture (the pictures tell their own).
    TapHandler {
        enabled: root.count === 0
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onSingleTapped: root.viewer.toggleBars()
    }

    ListView {
        id: pages
        objectName: "pager"
        anchors.fill: parent
        visible: root.count > 0
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 400
        highlightMoveVelocity: -1
        boundsBehavior: Flickable.StopAtBounds
        interactive: !root.viewer.swipeLocked
        cacheBuffer: width
        model: root.count
        onCurrentIndexChanged: if (root.ready && currentIndex >= 0) root.viewer.pageIndex = currentIndex
        // A new width (the window's) keeps the page shown in place, without a slide.
        onWidthChanged: {
            if (!root.ready)
                root.placeFirstPage()
            else if (root.count > 0)
                root.jumpToPage(root.viewer.pageIndex)
        }
        // The wheel zooms the picture shown around the pointer, whatever its zoom: it neither
        // scrolls the zoomed picture nor turns the page. (A picture that cannot be scrolled
        // leaves the wheel to the pager.)
        WheelHandler {
            id: pagerWheel
            objectName: "wheelZoom"
            target: null
            onWheel: event => {
                const page = pages.currentItem
                if (!page)
                    return
                const at = page.mapFromItem(pagerWheel.parent, pagerWheel.point.position.x, pagerWheel.point.position.y)
                page.wheelZoom(event.angleDelta.y, at.x, at.y)
            }
        }
        delegate: ZoomableImageView {
            required property int index
            objectName: "page" + index
            width: pages.width
            height: pages.height
            address: root.pageAddresses[index] || ""
            doubleTapInterval: root.viewer.doubleTapInterval
            onZoomChanged: if (ListView.isCurrentItem) root.viewer.scaleState = root.viewer.scaleStateOf(zoom)
            onTapped: root.viewer.toggleBars()
        }
    }

    // The bars: a transparent app bar and the thumbnail strip.
    RowLayout {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 8
        visible: root.viewer.showBars
        RoundButton {
            objectName: "backButton"
            flat: true
            icon.source: "../assets/icons/arrow_back.svg"
            icon.color: Theme.onDark
            Accessible.name: "Retour"
            onClicked: NavigationService.pop()
            PointerCursor {}
        }
        Item { Layout.fillWidth: true }
        RoundButton {
            objectName: "deleteButton"
            visible: root.showDelete
            flat: true
            enabled: root.count > 0
            opacity: enabled ? 1 : 0.5
            icon.source: "../assets/icons/delete.svg"
            icon.color: Theme.onDark
            ToolTip.visible: deleteTip.shown
            ToolTip.text: "Supprimer la pièce jointe"
            ToolTipRule { id: deleteTip }
            Accessible.name: "Supprimer la pièce jointe"
            onClicked: root.deleteRequested()
            PointerCursor {}
        }
    }

    ListView {
        id: strip
        objectName: "thumbnailStrip"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.sz.setWidth(Theme.spaceL)
        anchors.rightMargin: root.sz.setWidth(Theme.spaceL)
        height: root.sz.setHeight(128)
        visible: root.viewer.showBars
        orientation: ListView.Horizontal
        spacing: root.sz.isDesktopSize ? 16 : root.sz.setWidth(Theme.spaceS)
        clip: true
        model: root.count + (root.showAddTile ? 1 : 0)
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AlwaysOn }
        delegate: Item {
            id: slot
            required property int index
            width: root.thumbSize
            height: strip.height

            NetworkImageView {
                objectName: "thumbnail" + slot.index
                anchors.centerIn: parent
                width: root.thumbSize
                height: root.thumbSize
                visible: slot.index < root.count
                radius: root.sz.setRadius(12)
                placeholderIcon: true
                address: slot.index < root.count ? root.thumbnailAddresses[slot.index] || "" : ""
                activeFocusOnTab: visible
                Accessible.role: Accessible.Button
                Accessible.name: "Image " + (slot.index + 1)
                onTapped: root.showPage(slot.index)
                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    radius: parent.radius
                    border.width: 2
                    border.color: slot.index === root.viewer.pageIndex ? Theme.accent : "transparent"
                }
            }
            AddPhotoTile {
                objectName: "addPhotoTile"
                anchors.centerIn: parent
                visible: slot.index >= root.count
                dark: true
                size: root.thumbSize
                uploading: root.uploading
                onActivated: root.addRequested()
            }
        }
    }
}
