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
            // Drawn only while the content is taller than the area.
            opacity: scrollBar.size < 1.0 ? 1 : 0
        }
    }
}
