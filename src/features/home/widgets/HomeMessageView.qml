import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The full-screen message that replaces the hub (update needed, profile incomplete): a
// picture, a title, a text and one button at the bottom.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    // Phone-sized design: on a desktop window the column keeps a readable width.
    readonly property real columnWidth: sz.isDesktopSize ? 460 : width
    readonly property real sideMargin: sz.isDesktopSize ? 24 : sz.setWidth(Theme.spaceXl)
    property url picture
    property string title
    property string text
    property string buttonText

    signal buttonClicked()

    NoGlowFlickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight)

        ColumnLayout {
            id: column

            x: (scroller.width - width) / 2
            width: root.columnWidth
            height: scroller.contentHeight
            spacing: 0

            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: root.sz.setHeight(180)
                Layout.preferredWidth: Math.min(root.sz.setHeight(300), column.width)
                Layout.preferredHeight: Layout.preferredWidth
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
                source: root.picture
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(40)
                Layout.leftMargin: root.sideMargin
                Layout.rightMargin: root.sideMargin
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.title
                color: Theme.textDark
                font.pixelSize: root.sz.setSp(24)
                font.weight: Font.DemiBold
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(2)
                Layout.leftMargin: root.sideMargin
                Layout.rightMargin: root.sideMargin
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.text
                color: Theme.backIcon
                font.pixelSize: root.sz.setSp(16)
            }
            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: root.sz.setHeight(Theme.spaceXl)
            }
            AppButton {
                objectName: "messageButton"
                Layout.fillWidth: true
                Layout.preferredHeight: root.sz.setHeight(48)
                Layout.leftMargin: root.sideMargin
                Layout.rightMargin: root.sideMargin
                Layout.bottomMargin: root.sz.setHeight(Theme.spaceL)
                text: root.buttonText
                onClicked: root.buttonClicked()
            }
        }
    }
}
