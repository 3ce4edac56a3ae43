import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The bottom bar of steps 2 and 3: "Précedent" with a back chevron on the left, the step's
// own button on the right.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    // The button on the right.
    default property alias action: actionSlot.data

    signal previous()

    implicitWidth: parent ? parent.width : sz.setWidth(375)
    implicitHeight: sz.setHeight(64)

    Rectangle {
        anchors.fill: parent
        color: Theme.surface

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.cardShadow
        }
    }

    WizardTextButton {
        anchors.left: parent.left
        anchors.leftMargin: root.sz.setWidth(Theme.spaceS)
        anchors.verticalCenter: parent.verticalCenter
        text: "Précedent"
        iconSource: "qrc:/Kavro/Features/NewSession/assets/icons/chevron_left.svg"
        iconFirst: true
        onClicked: root.previous()
    }

    Item {
        id: actionSlot

        anchors.right: parent.right
        anchors.rightMargin: root.sz.setWidth(Theme.spaceM)
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
