import QtQuick
import Kavro.Features.Home
import Kavro.Core

// The notes tile of the tablet and phone layouts.
HomeTile {
    titleBelow: true
    objectName: "myNotesTile"
    route: HomeTargets.notes
    text: "Mes notes"
    picture: "qrc:/Kavro/Features/Home/assets/images/home_view_my_notes_image.svg"
    colorFrom: Theme.tileNotesFrom
    colorTo: Theme.tileNotesTo
}
