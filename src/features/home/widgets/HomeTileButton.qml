import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.Home

// What every tile of the hub does: a press opens the feature's route. The keyboard reaches it
// by Tab and, from a neighbouring tile, by the arrows (the layouts set KeyNavigation); Enter,
// Return and Space press it, and the ring shows while it has the keys.
AbstractButton {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property HomeViewState viewState
    required property string route
    // The corner radius of the tile's card, which the ring follows.
    property real cornerRadius: sz.setRadius(16)

    Accessible.name: text
    // A click opens the feature without leaving a ring behind.
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: viewState.openFeature(route)

    FocusRing {
        cornerRadius: root.cornerRadius
        focused: root.activeFocus
    }
    PointerCursor {}
}
