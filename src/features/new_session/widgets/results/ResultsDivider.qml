import QtQuick
import QtQuick.Layouts
import Kavro.Core

// A thin line between the parts of the results.
Rectangle {
    readonly property sizeContext sz: SizeConfigExtension.context

    Layout.fillWidth: true
    Layout.topMargin: sz.setHeight(18)
    Layout.bottomMargin: sz.setHeight(18)
    implicitHeight: 1
    color: Theme.dividerSoft
}
