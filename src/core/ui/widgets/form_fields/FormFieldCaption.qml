import QtQuick
import QtQuick.Controls
import Kavro.Core

// A one-line caption of a form field whose box keeps its height while hidden, so that a form
// does not move when labels and errors appear.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property bool shown: false
    property string text
    property color textColor
    property int verticalAlignment: Text.AlignVCenter

    implicitWidth: parent ? parent.width : sz.setWidth(375)
    implicitHeight: sz.setHeight(Theme.spaceL)

    Label {
        textFormat: Text.PlainText
        anchors.fill: parent
        anchors.leftMargin: root.sz.setInset(55)
        visible: root.shown
        text: root.text
        color: root.textColor
        font.pixelSize: root.sz.setSp(10)
        font.weight: Font.Normal
        verticalAlignment: root.verticalAlignment
        elide: Text.ElideRight
    }
}
