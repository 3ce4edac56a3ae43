import QtQuick
import Kavro.Core

// The error or no-result panel in a step's list area: 0.55 of the window's height, or more
// when its picture and message need it and the area has the room (the desktop picture is
// 400 points high).
LoadingError {
    required property real availableHeight

    width: parent ? parent.width : 0
    height: Math.max(sz.setHeightFraction(0.55), Math.min(availableHeight, contentImplicitHeight))
}
