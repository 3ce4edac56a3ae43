import QtQuick
import Kavro.Features.Home
import Kavro.Core

// The tile that starts the new-session wizard.
HomeTile {
    objectName: "newSessionTile"
    route: HomeTargets.newSession
    text: "Nouvelle session"
    picture: "qrc:/Kavro/Features/Home/assets/images/home_view_new_session_image.svg"
    colorFrom: Theme.tileNewSessionFrom
    colorTo: Theme.tileNewSessionTo
}
