import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// One row of a profile choice sheet: the country's flag, if any, then the name, which wraps.
ItemDelegate {
    id: row

    readonly property sizeContext sz: SizeConfigExtension.context
    property string flag

    leftPadding: sz.setWidth(24)
    rightPadding: sz.setWidth(24)
    Accessible.name: text

    contentItem: RowLayout {
        spacing: row.sz.setWidth(12)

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

    PointerCursor {}
}
