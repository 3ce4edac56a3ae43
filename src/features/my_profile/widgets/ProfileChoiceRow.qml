import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// One row of a profile choice sheet: the country's flag, if any, then the name, which wraps.
ItemDelegate {
    id: row

    readonly property sizeContext sz: SizeConfigExtension.context
    property string flag

    leftPadding: sz.setWidth(Theme.spaceXl)
    rightPadding: sz.setWidth(Theme.spaceXl)
    Accessible.name: text
    // The list is the Tab stop and moves between its rows with the arrows.
    focusPolicy: Qt.NoFocus

    contentItem: RowLayout {
        spacing: row.sz.setWidth(Theme.spaceM)

        Label {
            textFormat: Text.PlainText
            visible: row.flag.length > 0
            text: row.flag
            font.pixelSize: row.sz.setSp(22)
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: row.text
            wrapMode: Text.Wrap
            color: Theme.textDark
            font.pixelSize: row.sz.setSp(16)
        }
    }

    // The list takes the keys; the ring marks its current row.
    FocusRing {
        gap: -2
        focused: row.ListView.isCurrentItem && row.ListView.view !== null && row.ListView.view.activeFocus
    }
    PointerCursor {}
}
