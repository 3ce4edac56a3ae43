import QtQuick
import Kavro.Core

// The shadow of a raised filled button, in the button's shadow colour: 2 below it and softly
// spread, as a button lifted a little off the page.
SoftShadow {
    offsetX: 0
    offsetY: 2
    innerOpacity: 0.3
    outerOpacity: 0.14
}
