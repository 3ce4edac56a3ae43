import QtQuick
import Kavro.Core

// A page of the hero tests: one tagged rectangle.
Item {
    id: page

    property string tag: "buttonHero"
    property Component shuttle: null
    property alias tagged: tagged
    property alias color: tagged.color

    Rectangle {
        id: tagged
        HeroTag.tag: page.tag
        HeroTag.shuttle: page.shuttle
    }
}
