import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The titled white box around one group of the filter form. Its content is a column: give
// each child Layout.fillWidth.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string title
    default property alias content: slot.data

    implicitWidth: parent ? parent.width : sz.setWidth(340)
    implicitHeight: column.implicitHeight

    BoxShadow {
        objectName: "fieldsetShadow"
        anchors.fill: parent
        radius: root.sz.setRadius(8)
        color: Theme.cardShadow
        offsetX: 1
        offsetY: 3
        blur: 9
    }
    Rectangle {
        anchors.fill: parent
        radius: root.sz.setRadius(8)
        color: Theme.surface
    }

    ColumnLayout {
        id: column

        width: root.width
        spacing: 0

        Label {
            textFormat: Text.PlainText
            objectName: "fieldsetTitle"
            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setInset(Theme.spaceL)
            Layout.topMargin: root.sz.setHeight(14)
            Layout.bottomMargin: root.sz.setHeight(2)
            visible: root.title !== ""
            text: root.title
            color: Theme.textDark
            font.pixelSize: root.sz.setSp(20)
            font.weight: Font.DemiBold
        }
        Item {
            Layout.preferredHeight: root.sz.setHeight(Theme.spaceS)
            visible: root.title === ""
        }
        ColumnLayout {
            id: slot

            Layout.fillWidth: true
            Layout.leftMargin: root.sz.setInset(7)
            Layout.bottomMargin: root.sz.setHeight(Theme.spaceS)
            spacing: 0
        }
    }
}
