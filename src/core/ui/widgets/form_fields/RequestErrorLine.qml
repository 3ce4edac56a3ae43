import QtQuick
import QtQuick.Controls
import Kavro.Core

// A red message line in a band of fixed height, so that the form does not move when it shows.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property bool shown: false
    property string text
    property real leftInset: sz.setInset(55)
    property real bandHeight: sz.setHeight(32)
    property real fontSize: sz.setSp(12)
    property int fontWeight: Font.Normal

    implicitWidth: parent ? parent.width : 0
    implicitHeight: bandHeight

    Label {
        textFormat: Text.PlainText
        anchors.fill: parent
        anchors.leftMargin: root.leftInset
        anchors.rightMargin: root.sz.setInset(Theme.spaceL)
        visible: root.shown
        text: root.text
        color: Theme.error
        font.pixelSize: root.fontSize
        font.weight: root.fontWeight
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        Accessible.name: text
    }
}
