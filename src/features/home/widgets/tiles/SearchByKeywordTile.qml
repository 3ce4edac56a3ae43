import QtQuick
import Kavro.Features.Home
import Kavro.Core

// The tile of the keyword search.
HomeTile {
    objectName: "searchByKeywordTile"
    route: HomeTargets.search
    text: "Recherche par mot clé"
    picture: "qrc:/Kavro/Features/Home/assets/images/home_view_search_by_keyword_image.svg"
    colorFrom: Theme.tileSearchFrom
    colorTo: Theme.tileSearchTo
}
