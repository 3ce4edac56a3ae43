pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// The body of a screen that shows questions page by page: the spinner while the first page
// loads, the error panel (pulled down to reload), the empty panel (not pullable), or the cards
// with, once the user has scrolled, a loader row while further pages may come. The host gives
// the card (`cardDelegate`, built from the model's `modelData`, the question).
ContentStateView {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property PagedQuestionsViewState viewState
    property Component cardDelegate
    readonly property alias list: list

    content: root.viewState.content
    errorMessage: root.viewState.loadingErrorMessage
    onReload: root.viewState.load()

    ListView {
        id: list

        objectName: "questionsList"
        // A readable, centred column on a wide window.
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.sz.readableListWidth(parent.width)
        // Kept while the screen is covered (a viewer above it): back, the list is where it was.
        model: root.content === ContentState.Items ? root.viewState.controller.questions : null
        delegate: root.cardDelegate
        spacing: root.sz.setHeight(Theme.spaceM)
        topMargin: root.sz.setHeight(Theme.spaceM)
        bottomMargin: root.sz.setHeight(Theme.spaceM)
        boundsBehavior: Flickable.DragOverBounds
        keyNavigationEnabled: true
        clip: true
        reuseItems: false
        cacheBuffer: 0
        ListScrollBar {
            flickable: list
        }

        // Read by the loader row, the list's footer.
        readonly property bool loaderRowShown: root.viewState.loaderRowShown
        footer: LoaderRowFooter {}

        function checkScroll() {
            if (visible)
                root.viewState.scrollMetricsChanged(contentY, originY, topMargin, bottomMargin, contentHeight, height)
        }

        onContentYChanged: checkScroll()
        // A change of layout is checked once laid out.
        onContentHeightChanged: root.viewState.layoutChanged()
        onHeightChanged: root.viewState.layoutChanged()
        onVisibleChanged: root.viewState.layoutChanged()
        onCountChanged: root.viewState.layoutChanged()

        PullToRefresh {
            objectName: "pullIndicator"
            parent: list
            flickable: list
            onPulled: root.viewState.load()
        }
    }
    FocusFollower {
        flickable: list
        margin: root.sz.setHeight(Theme.spaceL)
    }

    Connections {
        target: root.viewState
        // Once the changes of a turn of the event loop are in (a further page ended, the list's
        // length or size changed): lay them out, then check where the view stands.
        function onRecheckDue() {
            list.forceLayout()
            list.checkScroll()
        }
    }
}
