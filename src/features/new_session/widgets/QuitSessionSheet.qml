import QtQuick
import Kavro.Core
import Kavro.Features.NewSession

// The player's quit sheet: "Annuler" closes it, "Confirmer" saves the resume data and leaves
// for the first route. The navigator opens it as an overlay over the player (`viewState`).
ConfirmationSheet {
    id: root

    property NewSessionStartedViewState viewState

    message: "Voulez-vous vraiment quitter cette session?"
    buttonMargin: sz.setWidth(Theme.spaceXl)
    onConfirmed: flags => root.viewState.confirmQuit(flags)
}
