import QtQuick
import Kavro.Core

// What flies for a tagged AppButton (HeroTag.shuttle): the landing button itself, laid out
// afresh at each size of the flight so that its label keeps its shape.
AppButton {
    required property AppButton hero

    text: hero ? hero.text : ""
    outlined: hero ? hero.outlined : false
    busy: hero ? hero.busy : false
    hoverEnabled: false
    focusPolicy: Qt.NoFocus
}
