import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// One session of the history: a strip in the state's colour, the module, the start date and
// time, the state and three counters (visited, correct, wrong). A tap opens its actions.
AbstractButton {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    required property string moduleName
    required property string stateLabel
    required property color stateColor
    required property string startDate
    required property string startTime
    required property string visitedText
    required property string correctText
    required property string wrongText
    readonly property string iconFolder: "qrc:/Kavro/Features/PreviousSessions/assets/icons/"

    implicitHeight: content.implicitHeight
    padding: 0
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: moduleName + ", " + startDate + " " + startTime + ", " + stateLabel + ", " + visitedText
                     + " vues, " + correctText + " justes, " + wrongText + " fausses"

    background: Rectangle {
        radius: root.sz.setRadius(10)
        color: root.pressed ? Theme.cardPressedFill : root.hovered ? Theme.cardHoverFill : Theme.surface
        border.width: 1
        border.color: Theme.cardBorder
    }

    contentItem: null

    Item {
        anchors.fill: parent

        Rectangle {
            objectName: "stateStrip"
            x: 1
            y: 1
            width: Math.min(root.sz.setWidth(6), 6)
            height: parent.height - 2
            radius: width / 2
            color: root.stateColor
        }

        ColumnLayout {
            id: content

            x: Math.min(root.sz.setWidth(20), 22)
            width: parent.width - x - Math.min(root.sz.setWidth(14), 16)
            spacing: root.sz.setHeight(Theme.spaceXs)

            Label {
                textFormat: Text.PlainText
                objectName: "moduleName"
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(Theme.spaceM)
                text: root.moduleName
                elide: Text.ElideRight
                color: Theme.textDark
                font.pixelSize: root.sz.setSp(17)
                font.weight: Font.DemiBold
            }
            Row {
                spacing: Math.min(root.sz.setWidth(6), 8)

                Label {
                    textFormat: Text.PlainText
                    objectName: "startDate"
                    text: root.startDate
                    color: Theme.backIcon
                    font.pixelSize: root.sz.setSp(14)
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "startTime"
                    text: root.startTime
                    color: Theme.backIcon
                    font.pixelSize: root.sz.setSp(14)
                    font.weight: Font.Bold
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: root.sz.setHeight(6)
                Layout.bottomMargin: root.sz.setHeight(Theme.spaceM)
                spacing: Math.min(root.sz.setWidth(6), 10)

                Label {
                    textFormat: Text.PlainText
                    objectName: "stateLabel"
                    Layout.fillWidth: true
                    text: root.stateLabel
                    elide: Text.ElideRight
                    color: root.stateColor
                    font.pixelSize: root.sz.setSp(15)
                    font.weight: Font.DemiBold
                }
                SessionCounter {
                    objectName: "visitedCounter"
                    iconSource: root.iconFolder + "eye.svg"
                    text: root.visitedText
                }
                SessionCounter {
                    objectName: "correctCounter"
                    iconSource: root.iconFolder + "check_green.svg"
                    text: root.correctText
                }
                SessionCounter {
                    objectName: "wrongCounter"
                    iconSource: root.iconFolder + "close_red.svg"
                    text: root.wrongText
                }
            }
        }
    }

    FocusRing {
        cornerRadius: root.sz.setRadius(10)
        focused: root.activeFocus
    }
    PointerCursor {}
}
