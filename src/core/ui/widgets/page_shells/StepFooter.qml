pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The foot of a screen shown as numbered steps: one dot per step (the current one in the primary
// colour) and, at the bottom right, the step's button with two chevrons, or a spinner while
// `busy`. On the last page (`currentStep` == `stepCount`) the dots and chevrons go.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property int stepCount: 3
    property int currentStep: 0
    property bool busy: false
    property string actionText
    readonly property alias actionButton: actionButton
    readonly property bool isLastPage: currentStep >= stepCount

    // The button was pressed while no request runs.
    signal action()

    readonly property url chevronIcon: "qrc:/Kavro/Core/ui/assets/icons/chevron_right_white.svg"

    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.minimumHeight: actionButton.height + sz.setHeight(48)

    Row {
        objectName: "pageDots"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !root.isLastPage
        spacing: root.sz.setInset(19)

        Repeater {
            model: root.stepCount

            Rectangle {
                required property int index

                width: root.sz.setHeight(Theme.spaceS)
                height: width
                radius: width / 2
                color: index === root.currentStep ? Theme.primary : Theme.outline
            }
        }
    }

    AppButton {
        id: actionButton

        objectName: "actionButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: root.sz.setInset(26)
        anchors.bottomMargin: root.sz.setHeight(Theme.spaceXl)
        width: root.sz.setHeight(root.sz.isDesktopSize ? 160 : 135)
        height: root.sz.setHeight(48)
        text: root.actionText
        onClicked: {
            if (!root.busy)
                root.action()
        }

        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: root.sz.setInset(6)

                Label {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: actionButton.text
                    color: Theme.onPrimary
                    font.pixelSize: root.sz.setSp(16)
                    font.weight: Font.DemiBold
                }
                SmallSpinner {
                    objectName: "busySpinner"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.busy && !root.isLastPage
                    width: root.sz.setHeight(12)
                    height: width
                    strokeWidth: 2
                    color: Theme.onPrimary
                }
                // Two chevrons drawn closely overlapping.
                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.busy && !root.isLastPage
                    width: root.sz.setSp(19) * 1.4
                    height: root.sz.setSp(19)

                    Image {
                        width: parent.height
                        height: width
                        source: root.chevronIcon
                        sourceSize.width: width
                        sourceSize.height: height
                    }
                    Image {
                        x: parent.height * 0.4
                        width: parent.height
                        height: width
                        source: root.chevronIcon
                        sourceSize.width: width
                        sourceSize.height: height
                    }
                }
            }
        }
    }
}
