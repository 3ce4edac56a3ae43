pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// The body of a screen that shows questions page by page: the spinner while the first page
// loads, the error panel (pulled down to reload), the empty panel (not pullable), or the cards
// with, once the user has scrolled, a loader row while further pages may come. The host gives
// the card (`cardDelegate`, built from the model's `modelData`, the question).
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property PagedQuestionsViewState viewState
    property url emptyImage
    property string emptyText
    property Component cardDelegate
    readonly property alias list: list

    BusyIndicator {
        objectName: "loadingSpinner"
        anchors.centerIn: parent
        visible: root.viewState.content === PagedContent.Loading
        running: visible
    }

    LoadingError {
        objectName: "errorPanel"
        anchors.fill: parent
        visible: root.viewState.content === PagedContent.Error
        imagePath: "qrc:/Kavro/Core/ui/assets/images/network_error.svg"
        message: root.viewState.loadingErrorMessage
        pullToRefresh: true
        onPulled: root.viewState.load()
    }

    LoadingError {
        objectName: "emptyPanel"
        anchors.fill: parent
        visible: root.viewState.content === PagedContent.Empty
        interactive: false
        imagePath: root.emptyImage
        message: root.emptyText
    }

    ListView {
        id: list

        objectName: "questionsList"
        // A readable, centred column on a wide window.
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.sz.readableListWidth(parent.width)
        visible: root.viewState.content === PagedContent.Items
        model: visible ? root.viewState.controller.questions : null
        delegate: root.cardDelegate
        spacing: root.sz.setHeight(12)
        topMargin: root.sz.setHeight(12)
        bottomMargin: root.sz.setHeight(12)
        boundsBehavior: Flickable.DragOverBounds
        keyNavigationEnabled: true
        clip: true
        reuseItems: false
        cacheBuffer: 0
        ScrollBar.vertical: ScrollBar {}

        // Read by the loader row, the list's footer.
        readonly property bool loaderRowShown: root.viewState.loaderRowShown
        footer: LoaderRowFooter {}

        function checkScroll() {
            if (!visible)
                return
            const offset = contentY + topMargin - originY
            const maxOffset = Math.max(0, contentHeight + topMargin + bottomMargin - height)
            root.viewState.scrollMetricsChanged(offset, maxOffset)
        }

        onContentYChanged: checkScroll()
        // A change of layout is checked once laid out.
        onContentHeightChanged: recheck.restart()
        onHeightChanged: recheck.restart()
        onVisibleChanged: recheck.restart()
        onCountChanged: recheck.restart()

        PullToRefresh {
            objectName: "pullIndicator"
            parent: list
            flickable: list
            onPulled: root.viewState.load()
        }
    }
    FocusFollower {
        flickable: list
        margin: root.sz.setHeight(16)
    }

    // Checks the scroll metrics once the current changes are laid out.
    Timer {
        id: recheck
        interval: 0
        onTriggered: list.checkScroll()
    }

    Connections {
        target: root.viewState
        // A further page has ended: the end may be in view again.
        function onLoadingMoreEnded() {
            list.forceLayout()
            recheck.restart()
        }
    }
}
