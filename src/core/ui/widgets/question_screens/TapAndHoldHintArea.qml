import QtQuick
import Kavro.Core

// The content item of a question screen's page: while the tap-and-hold hint shows, a tap
// anywhere on the screen is the hint's alone (it goes), and nothing beneath takes that tap.
// Drags and long presses go on to the screen: its list scrolls, a card can be pressed and held.
TapTakingArea {
    required property TapAndHoldHintState hint

    active: hint.showGestureHint
    onTapped: hint.dismiss()
}
