import QtQuick
import QtQuick.Controls
import Kavro.Core

// A vertical scroll area that stops at its ends: no overscroll stretch or glow.
Flickable {
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true

    ScrollBar.vertical: ScrollBar {
        id: scrollBar

        policy: ScrollBar.AsNeeded
        contentItem: Rectangle {
            implicitWidth: 6
            radius: 3
            color: Theme.scrollBarThumb
            // Only while there is something to scroll.
            visible: scrollBar.size < 1.0
        }
    }
}
