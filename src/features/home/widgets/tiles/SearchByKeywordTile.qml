import QtQuick
import Kavro.Features.Home

// The tile of the keyword search.
HomeTile {
    objectName: "searchByKeywordTile"
    route: HomeTargets.search
    text: "Recherche par mot clé"
    picture: "qrc:/Kavro/Features/Home/assets/images/home_view_search_by_keyword_image.svg"
    colorFrom: "#4F5FC0"
    colorTo: "#7A88E0"
}
