import QtQuick

// The click cursor over its parent in every state (menu rows, links, buttons).
HoverHandler {
    cursorShape: Qt.PointingHandCursor
}
