import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// "Démarrer (n)" of step 3: green while there are questions to start (else the same green at
// 70 % opacity), whatever runs; `enabled` says whether it takes a tap. A spinner while a request
// of the session controller runs, else two chevrons. `pulse()` makes the count grow and shrink
// back.
AbstractButton {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property int count
    property bool hasQuestions
    property bool busy
    // The count's font size in design points, which the pulse animates.
    property real countSize: 16

    function pulse() {
        pulseAnimation.restart()
    }

    implicitHeight: sz.setHeight(48)
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    leftPadding: sz.setWidth(sz.isDesktopSize ? 14 : sz.isTabletSize ? 20 : 28)
    rightPadding: leftPadding
    text: "Démarrer"
    Accessible.name: text
    Accessible.description: "(" + count + ")"
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: RowLayout {
        spacing: 0

        Label {
            textFormat: Text.PlainText
            text: root.text + " ("
            color: Theme.onPrimary
            font.pixelSize: root.sz.setSp(16)
            font.weight: Font.DemiBold
        }
        Label {
            textFormat: Text.PlainText
            objectName: "startCount"
            text: root.count
            color: Theme.onPrimary
            font.pixelSize: root.sz.setSp(root.countSize)
            font.weight: Font.DemiBold
        }
        Label {
            textFormat: Text.PlainText
            text: ")"
            color: Theme.onPrimary
            font.pixelSize: root.sz.setSp(16)
            font.weight: Font.DemiBold
        }
        Item {
            Layout.leftMargin: root.sz.setWidth(6)
            Layout.preferredWidth: root.sz.setHeight(24)
            Layout.preferredHeight: root.sz.setHeight(24)

            SmallSpinner {
                objectName: "startSpinner"
                anchors.centerIn: parent
                width: root.sz.setHeight(22)
                height: width
                visible: root.busy
            }
            Image {
                anchors.fill: parent
                visible: !root.busy
                source: "qrc:/Kavro/Features/NewSession/assets/icons/double_chevron_right.svg"
                sourceSize.width: width
                sourceSize.height: height
            }
        }
    }

    background: Rectangle {
        radius: root.sz.setRadius(32)
        color: root.hasQuestions ? Theme.success : Theme.successDisabled

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.lightOverlay
            opacity: root.pressed ? 0.16 : root.hovered && root.enabled ? 0.08 : 0
        }
    }

    SequentialAnimation {
        id: pulseAnimation

        NumberAnimation { target: root; property: "countSize"; from: 16; to: 24; duration: 200 }
        NumberAnimation { target: root; property: "countSize"; from: 24; to: 16; duration: 200 }
    }

    FocusRing { cornerRadius: root.sz.setRadius(32) }
    PointerCursor {}
}
