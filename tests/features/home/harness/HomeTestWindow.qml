import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavro.Core

// The root view's parts that the home screen relies on: the sizing binding, the navigator's
// pages and overlays, the toast and the snack bar.
ApplicationWindow {
    id: window

    width: 375
    height: 812
    visible: true
    color: Theme.scaffoldBackground
    font.family: Theme.fontFamily
    font.pixelSize: 14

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
}
