import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// One line of a list: "- " then the text, which wraps within the remaining width.
RowLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string text

    Layout.fillWidth: true
    spacing: 0

    Label {
        textFormat: Text.PlainText
        Layout.alignment: Qt.AlignTop
        text: "- "
        color: Theme.backIcon
        font.pixelSize: root.sz.setSp(16)
    }
    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        text: root.text
        color: Theme.backIcon
        font.pixelSize: root.sz.setSp(16)
        wrapMode: Text.Wrap
    }
}
