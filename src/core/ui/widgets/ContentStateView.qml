pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Core

// The body of a list screen, by its `content` (ContentState): the spinner while it loads, the
// error panel (pulled down: `reload`), the empty panel, or the list, the view's own children.
// A screen whose empty state is more than a picture and a text puts its own items in `empty`.
Item {
    id: root

    property int content: ContentState.Loading
    property string errorMessage
    // The default empty panel (not pullable).
    property url emptyImage
    property string emptyText
    // The screen's own empty state, in place of the default panel.
    property alias empty: emptyHolder.data
    default property alias items: itemsHolder.data

    signal reload()

    BusyIndicator {
        objectName: "loadingSpinner"
        anchors.centerIn: parent
        visible: root.content === ContentState.Loading
        running: visible
    }

    LoadingError {
        objectName: "errorPanel"
        anchors.fill: parent
        visible: root.content === ContentState.Error
        imagePath: "qrc:/Kavro/Core/ui/assets/images/network_error.svg"
        message: root.errorMessage
        pullToRefresh: true
        onPulled: root.reload()
    }

    LoadingError {
        objectName: "emptyPanel"
        anchors.fill: parent
        visible: root.content === ContentState.Empty && emptyHolder.children.length === 0
        interactive: false
        imagePath: root.emptyImage
        message: root.emptyText
    }

    Item {
        id: emptyHolder
        anchors.fill: parent
        visible: root.content === ContentState.Empty
    }

    Item {
        id: itemsHolder
        anchors.fill: parent
        visible: root.content === ContentState.Items
    }
}
