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

    background: Rectangle { color: Theme.scaffoldBackground }

    Component.onCompleted: controller.load()

    Loader {
        id: content

        anchors.fill: parent
        sourceComponent: {
            switch (root.controller.content) {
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
        property: "controller"
        value: root.controller
        when: content.status === Loader.Ready
    }

    Component {
        id: spinner

        Item {
            // Every content takes the controller, the spinner included, so that the binding
            // above never meets an item without one while the content changes.
            property HomeController controller

            BusyIndicator {
                objectName: "homeSpinner"
                anchors.centerIn: parent
                running: true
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
