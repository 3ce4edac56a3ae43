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
    Component {
        id: spinner

        Item {
            BusyIndicator {
                objectName: "homeSpinner"
                anchors.centerIn: parent
                running: true
            }
        }
    }
    Component {
        id: errorPanel
        HomeErrorPanel {
            controller: root.controller
        }
    }
    Component {
        id: updateView
        UpdateView {
            controller: root.controller
        }
    }
    Component {
        id: profileInfoNotCompleteView
        ProfileInfoNotCompleteView {
            controller: root.controller
        }
    }
    Component {
        id: hub
        HomeHub {
            controller: root.controller
        }
    }
}
