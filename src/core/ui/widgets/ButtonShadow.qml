import QtQuick
import Kavro.Core

// The shadow of a raised filled button, in the button's shadow colour: 2 below it, blurred over
// 4, as a button lifted a little off the page. It fills the button's drawn shape.
BoxShadow {
    anchors.fill: parent
    offsetY: 2
    blur: 4
    opacity: 0.35
}
