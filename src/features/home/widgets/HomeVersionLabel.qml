import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// "Kavro V" and the installed version, small and at half opacity, at the end of each layout;
// it fades in after `delay` milliseconds.
Item {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property alias delay: entrance.delay

    objectName: "versionLabel"
    Layout.fillWidth: true
    implicitHeight: label.implicitHeight

    Label {
        textFormat: Text.PlainText
        id: label
        objectName: "versionText"
        anchors.right: parent.right
        opacity: 0.5
        text: AppInfo.versionLabel()
        color: Theme.primary
        font.pixelSize: root.sz.setSp(12)
    }

    DelayedOpacityAnimation {
        id: entrance
    }
}
