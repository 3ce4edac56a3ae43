pragma ComponentBehavior: Bound

import QtQuick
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
    // Where the spinner's ring stands: its top this far below the view's top, or in its middle
    // while below 0.
    property real spinnerTop: -1
    // The error panel and the default empty panel stand in a box of this height at the view's
    // top, their content centred in it; while 0 they fill the view.
    property real panelHeight: 0

    signal reload()

    PageSpinner {
        objectName: "loadingSpinner"
        x: (root.width - width) / 2
        y: root.spinnerTop >= 0 ? root.spinnerTop : (root.height - height) / 2
        visible: root.content === ContentState.Loading
        running: visible
    }

    LoadingError {
        objectName: "errorPanel"
        width: root.width
        height: root.panelHeight > 0 ? root.panelHeight : root.height
        visible: root.content === ContentState.Error
        imagePath: "qrc:/Kavro/Core/ui/assets/images/network_error.svg"
        message: root.errorMessage
        pullToRefresh: true
        onPulled: root.reload()
    }

    LoadingError {
        objectName: "emptyPanel"
        width: root.width
        height: root.panelHeight > 0 ? root.panelHeight : root.height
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
