import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavro.Core

// The root view: the window, the theme, the navigator's pages and overlays, the toast and the
// snack bar. The first route is the application's start, wired in the route hooks. Start-up
// shows the window once it is ready, at its minimum size of 370 x 700.
ApplicationWindow {
    id: window

    title: "Kavro"
    width: 1280
    height: 800
    color: Theme.scaffoldBackground
    font.family: Theme.fontFamily
    font.pixelSize: 14
    // Button texts are shown as written ("Retour", "Annuler"): the Material style would
    // capitalise them.
    font.capitalization: Font.MixedCase

    Material.theme: Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.scaffoldBackground
    Material.foreground: Theme.textDark

    Binding {
        target: SizeConfigExtension
        property: "screenWidth"
        value: window.width
    }
    Binding {
        target: SizeConfigExtension
        property: "screenHeight"
        value: window.height
    }

    RouteStackView {
        objectName: "routeStack"
        anchors.fill: parent
    }

    // The snack bar and, above it, the toast, both above every sheet and dialog.
    TransientMessageView {
        boxName: "snackbar"
        message: SnackbarService
        bar: true
        z: 1000000
    }
    TransientMessageView {
        boxName: "toast"
        message: ToastService
        gravity: ToastService.gravity
        z: 1000001
    }

    Component.onCompleted: NavigationService.pushStart()
}
