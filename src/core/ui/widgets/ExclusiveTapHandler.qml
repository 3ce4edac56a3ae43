import QtQuick

// The tap handler of a control: it holds the press for itself from the start (an exclusive
// grab), so that the tap or long press has one taker. No tap handler of an item under it (the
// card around a thumbnail, the card under a sheet) sees it as well, as it would under a
// handler that only watches the press; a list or page that scrolls still takes the press over
// once it turns into a drag.
//
// `activated` is the tap: a press released in place and not held long. A press held long is a
// long press (`longPressed`), never also a tap.
TapHandler {
    id: root

    // The press under way has been held long.
    property bool heldLong: false

    signal activated()

    gesturePolicy: TapHandler.ReleaseWithinBounds
    onPressedChanged: if (pressed) heldLong = false
    onLongPressed: heldLong = true
    onTapped: if (!heldLong) root.activated()
}
