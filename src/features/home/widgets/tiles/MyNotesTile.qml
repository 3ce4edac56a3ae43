import QtQuick
import Kavro.Features.Home

// The notes tile of the tablet and phone layouts.
HomeTile {
    titleBelow: true
    objectName: "myNotesTile"
    route: HomeTargets.notes
    text: "Mes notes"
    picture: "qrc:/Kavro/Features/Home/assets/images/home_view_my_notes_image.svg"
    colorFrom: "#387381"
    colorTo: "#5A98A6"
}
