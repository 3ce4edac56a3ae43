import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Core

// The step's number ("Étape 1/3") and what the step asks for.
ColumnLayout {
    id: root

    readonly property sizeContext sz: SizeConfigExtension.context
    property string step
    property string instruction

    spacing: root.sz.setHeight(Theme.spaceXs)

    Label {
        textFormat: Text.PlainText
        objectName: "stepNumber"
        Layout.fillWidth: true
        text: root.step
        color: Theme.textDark
        font.pixelSize: root.sz.setSp(24)
        font.weight: Font.DemiBold
    }
    Label {
        textFormat: Text.PlainText
        objectName: "stepInstruction"
        Layout.fillWidth: true
        text: root.instruction
        color: Theme.textDark
        wrapMode: Text.Wrap
        font.pixelSize: root.sz.setSp(16)
        font.weight: Font.DemiBold
    }
}
