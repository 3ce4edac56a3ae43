import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// One of the three figures of the results: the value in orange above its label.
ColumnLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string value
    property string label

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    spacing: sz.setHeight(Theme.spaceXs)
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + value

    Label {
        textFormat: Text.PlainText
        objectName: "figureValue"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.value
        color: Theme.accent
        font.pixelSize: root.sz.setSp(22)
        font.weight: Font.Bold
    }
    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.label
        color: Theme.backIcon
        font.pixelSize: root.sz.setSp(14)
    }
}
