import QtQuick
import Kavro.Core
import Kavro.Features.Home

// The home screen's error panel: "Actualiser" and pulling it down load again; an unexpected
// failure also offers the reset link.
LoadingError {
    property HomeController controller

    objectName: "homeErrorPanel"
    imagePath: "qrc:/Kavro/Core/ui/assets/images/network_error.svg"
    message: controller ? controller.errorMessage : ""
    showRefreshButton: true
    showResetLink: controller ? controller.isErrorUnexpected : false
    pullToRefresh: true
    onRefresh: controller.load()
    onPulled: controller.load()
    onReset: controller.reset()
}
