import QtQuick
import Kavro.Features.Home
import Kavro.Core

// The tile of the previous sessions.
HomeTile {
    objectName: "previousSessionsTile"
    route: HomeTargets.history
    text: "Sessions précédentes"
    picture: "qrc:/Kavro/Features/Home/assets/images/home_view_previous_sessions_image.svg"
    colorFrom: Theme.tileHistoryFrom
    colorTo: Theme.tileHistoryTo
}
