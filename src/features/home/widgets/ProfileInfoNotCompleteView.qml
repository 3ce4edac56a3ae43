import QtQuick
import Kavro.Features.Home

// Replaces the hub while the profile lacks information; its button leads to the profile form,
// and the hub follows once the form is saved.
HomeMessageView {
    property HomeViewState viewState

    objectName: "profileInfoNotCompleteView"
    picture: "qrc:/Kavro/Features/Home/assets/images/missing_profile_info.svg"
    title: "Une dernière étape!"
    text: "Terminez de renseigner votre profil afin de profiter pleinement de l'application"
    buttonText: "Mon profil"
    onButtonClicked: viewState.completeProfile()
}
