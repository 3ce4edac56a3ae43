import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.Home

// The screen of the route "home": loads the application information each time it opens, then
// shows the first that applies of the spinner, the error panel, the update screen, the
// incomplete-profile screen and the hub.
Page {
    id: root

    property HomeController controller
    readonly property alias viewState: viewState

    background: Rectangle { color: Theme.scaffoldBackground }
    PageFocus.firstControl: content.item && content.item.objectName === "hub" ? (content.item as HomeHub).firstControl : null

    HomeViewState {
        id: viewState
        controller: root.controller
    }

    Component.onCompleted: viewState.load()

    Loader {
        id: content

        anchors.fill: parent
        sourceComponent: {
            switch (viewState.content) {
            case HomeContent.Spinner:
                return spinner
            case HomeContent.Error:
                return errorPanel
            case HomeContent.Update:
                return updateView
            case HomeContent.ProfileIncomplete:
                return profileInfoNotCompleteView
            default:
                return hub
            }
        }
    }
    Binding {
        target: content.item
        property: "viewState"
        value: viewState
        when: content.status === Loader.Ready
    }

    Component {
        id: spinner

        Item {
            // Every content takes the screen's state, the spinner included, so that the binding
            // above never meets an item without one while the content changes.
            property HomeViewState viewState

            PageSpinner {
                objectName: "homeSpinner"
                anchors.centerIn: parent
            }
        }
    }
    Component {
        id: errorPanel
        HomeErrorPanel {}
    }
    Component {
        id: updateView
        UpdateView {}
    }
    Component {
        id: profileInfoNotCompleteView
        ProfileInfoNotCompleteView {}
    }
    Component {
        id: hub
        HomeHub {}
    }
}
