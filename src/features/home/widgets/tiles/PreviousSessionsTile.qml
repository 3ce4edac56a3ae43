import QtQuick
import Kavro.Features.Home

// The tile of the previous sessions.
HomeTile {
    objectName: "previousSessionsTile"
    route: HomeTargets.history
    text: "Sessions précédentes"
    picture: "qrc:/Kavro/Features/Home/assets/images/home_view_previous_sessions_image.svg"
    colorFrom: "#D98A2B"
    colorTo: "#F0B45A"
}
