import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.Splash

// The first route of every run: a spinner while the controller decides where the user starts.
Page {
    id: root

    property SplashController controller

    SplashViewState {
        id: viewState
        controller: root.controller
    }

    background: Rectangle { color: Theme.scaffoldBackground }

    PageSpinner {
        objectName: "splashSpinner"
        anchors.centerIn: parent
    }

    // The decision runs once the first frame is drawn.
    Component.onCompleted: viewState.start(root)
}
