import QtQuick
import Kavro.Core
import Kavro.Features.Home

// The home screen's error panel: "Actualiser" and pulling it down load again; an unexpected
// failure also offers the reset link.
LoadingError {
    property HomeViewState viewState

    objectName: "homeErrorPanel"
    // In the middle of a box of 95 % of the window's height.
    boxHeight: sz.setHeightFraction(0.95)
    imagePath: "qrc:/Kavro/Core/ui/assets/images/network_error.svg"
    message: viewState ? viewState.errorMessage : ""
    showRefreshButton: true
    showResetLink: viewState ? viewState.isErrorUnexpected : false
    pullToRefresh: true
    onRefresh: viewState.load()
    onPulled: viewState.load()
    onReset: viewState.reset()
}
