import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// One result row: the label, the count counted up from 0 in one second followed by "/" and the
// total, and under it the row's bar.
ColumnLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string label
    property color color
    property int total
    property int count
    property real fraction
    // The count shown now: it runs from 0 to `count` at an even pace.
    property real shownCount

    spacing: sz.setHeight(Theme.spaceS)
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + count + "/" + total

    NumberAnimation on shownCount {
        from: 0
        to: root.count
        duration: 1000
        easing.type: Easing.Linear
        running: true
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 0

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.label
            elide: Text.ElideRight
            color: Theme.backIcon
            font.pixelSize: root.sz.setSp(16)
        }
        Label {
            textFormat: Text.PlainText
            objectName: "statsCount"
            text: Math.round(root.shownCount)
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(20)
            font.weight: Font.Bold
        }
        Label {
            textFormat: Text.PlainText
            objectName: "statsTotal"
            Layout.alignment: Qt.AlignBaseline
            text: "/" + root.total
            color: Theme.backIcon
            font.pixelSize: root.sz.setSp(14)
        }
    }
    ResultsProgressBar {
        objectName: "statsBar"
        Layout.fillWidth: true
        Layout.preferredHeight: root.sz.setHeight(4)
        fraction: root.fraction
        color: root.color
        radius: root.sz.setRadius(4)
    }
}
