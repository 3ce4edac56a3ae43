import QtQuick
import QtQuick.Controls
import Kavro.Core

// A counter of a session's card: a small icon and the padded count.
Row {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property url iconSource
    property string text

    spacing: Math.min(sz.setWidth(3), 4)

    Image {
        anchors.verticalCenter: parent.verticalCenter
        width: root.sz.setHeight(18)
        height: width
        sourceSize.width: width
        sourceSize.height: height
        source: root.iconSource
    }
    Label {
        textFormat: Text.PlainText
        objectName: "counterText"
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        color: Theme.backIcon
        font.pixelSize: root.sz.setSp(14)
    }
}
