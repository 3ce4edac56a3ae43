import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The title and centred explanation of the code and password screens.
ColumnLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string title
    property string explanation

    Layout.fillWidth: true
    spacing: 0

    Label {
        textFormat: Text.PlainText
        objectName: "screenTitle"
        Layout.alignment: Qt.AlignHCenter
        text: root.title
        color: Theme.backIcon
        font.pixelSize: root.sz.setSp(24)
        font.weight: Font.DemiBold
    }
    Label {
        textFormat: Text.PlainText
        objectName: "screenExplanation"
        Layout.fillWidth: true
        Layout.topMargin: root.sz.setHeight(Theme.spaceS)
        Layout.leftMargin: root.sz.setInset(25)
        Layout.rightMargin: root.sz.setInset(25)
        text: root.explanation
        color: Theme.textDark
        font.pixelSize: root.sz.setSp(16)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
