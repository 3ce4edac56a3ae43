import QtQuick
import Kavro.Features.Home

// Replaces the hub while the installed version is older than the platform's minimum; there is
// no way back to the hub from here.
HomeMessageView {
    property HomeViewState viewState

    objectName: "updateView"
    picture: "qrc:/Kavro/Features/Home/assets/images/update_view_image.svg"
    title: "Une nouvelle version est disponible!"
    text: "Vous utilisez une version ancienne, veuillez mettre à jour \nl'application"
    buttonText: "Mettre à jour"
    onButtonClicked: viewState.launchUpdate()
}
