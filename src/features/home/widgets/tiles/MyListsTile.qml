import QtQuick
import Kavro.Features.Home

// The favourite-lists tile of the tablet and phone layouts.
HomeTile {
    titleBelow: true
    objectName: "myListsTile"
    route: HomeTargets.lists
    text: "Mes listes"
    picture: "qrc:/Kavro/Features/Home/assets/images/home_view_my_lists_image.svg"
    colorFrom: "#CC5B5B"
    colorTo: "#E08484"
}
