import QtQuick
import Kavro.Core

// A page of the hero tests: one tagged rectangle.
Item {
    property string tag: "buttonHero"
    property alias tagged: tagged
    property alias color: tagged.color

    Rectangle {
        id: tagged
        HeroTag.tag: parent.tag
    }
}
