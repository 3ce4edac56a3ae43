import QtQuick
import Kavro.Features.Home
import Kavro.Core

// The favourite-lists tile of the tablet and phone layouts.
HomeTile {
    titleBelow: true
    objectName: "myListsTile"
    route: HomeTargets.lists
    text: "Mes listes"
    picture: "qrc:/Kavro/Features/Home/assets/images/home_view_my_lists_image.svg"
    colorFrom: Theme.tileListsFrom
    colorTo: Theme.tileListsTo
}
